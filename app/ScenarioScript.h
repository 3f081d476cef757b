#pragma once
// Scenario scripts: one command a line, '#' starts a comment. Coordinates are canvas units
// (origin at the centre, y up), times are seconds.
//
//   wait SECONDS | frames N | tap X Y | press X Y | move X Y | release X Y
//   drag X1 Y1 X2 Y2 SECONDS | key NAME | text "..." | pause | resume
//   clock +SECONDS | clock "YYYY-MM-DD HH:MM" | screenshot FILE
//   expect-log "TEXT" [within SECONDS] | quit
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Input.h"

namespace app {

enum class ScriptOp { Wait, Frames, Tap, Press, Move, Release, Drag, Key, Text, Pause, Resume, ClockAdvance, ClockSet, Screenshot, ExpectLog, Quit };

struct ScriptCommand {
    ScriptOp op = ScriptOp::Wait;
    int line = 0;
    double numbers[5] = {0, 0, 0, 0, 0};
    std::string text;        // text to type, file, log text
    engine::Key key = engine::Key::Unknown;
    std::int64_t clockMs = 0;  // ClockSet: Unix ms; ClockAdvance: ms to add
    bool hasWithin = false;
};

struct ScriptParseResult {
    std::vector<ScriptCommand> commands;
    std::string error;  // "FILE:LINE: message" when malformed
};

ScriptParseResult ParseScript(std::string_view source, const std::string& fileName);

}  // namespace app
