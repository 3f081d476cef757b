#pragma once
// Scenario scripts: one command a line, '#' starts a comment. Coordinates are canvas units
// (origin at the centre, y up), times are seconds.
//
//   wait SECONDS | frames N | tap X Y | press X Y | move X Y | release X Y
//   tap "NODE" [within SECONDS] | drag X1 Y1 X2 Y2 SECONDS | key NAME | text "..." | pause | resume
//   clock +SECONDS | clock "YYYY-MM-DD HH:MM" | screenshot FILE
//   expect-log "TEXT" [within SECONDS] | quit
//
// `tap "NODE"` taps the centre of the topmost active node of that name (app/NodeLookup.h), e.g.
// "AdCloseButton"; with `within` it waits up to SECONDS for the node to appear, else the node
// must be there at once.
//
// Numbers are range-checked when the script is read, so no later arithmetic can overflow:
// coordinates within +-100000, SECONDS from 0 to 86400, N from 0 to 10000000, a clock step at
// most 100 years. A number outside its range is an error with the file and line, like any other.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Input.h"

namespace app {

enum class ScriptOp {
    Wait,
    Frames,
    Tap,
    TapNode,
    Press,
    Move,
    Release,
    Drag,
    Key,
    Text,
    Pause,
    Resume,
    ClockAdvance,
    ClockSet,
    Screenshot,
    ExpectLog,
    Quit
};

struct ScriptCommand {
    ScriptOp op = ScriptOp::Wait;
    int line = 0;
    double numbers[5] = {0, 0, 0, 0, 0};
    std::string text;  // text to type, file, log text, node name
    engine::Key key = engine::Key::Unknown;
    std::int64_t clockMs = 0;  // ClockSet: Unix ms; ClockAdvance: ms to add
    bool hasWithin = false;
};

struct ScriptParseResult {
    std::vector<ScriptCommand> commands;
    std::string error;  // "FILE:LINE: message" when malformed
};

ScriptParseResult ParseScript(std::string_view source, const std::string& fileName);

constexpr std::size_t MAX_SCRIPT_BYTES = 1 << 20;
// Reads and parses a script file: a regular file of at most MAX_SCRIPT_BYTES, opened without
// blocking. A file that cannot be read gives the error "cannot read script PATH: why".
ScriptParseResult LoadScript(const std::string& path);

}  // namespace app
