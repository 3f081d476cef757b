// Fuzz target for scenario scripts. A script that parses must hold only numbers within the ranges
// the runner's arithmetic relies on; one that does not must say where and why.
#include <cmath>
#include <cstddef>
#include <cstdint>

#include "FuzzSupport.h"
#include "app/ScenarioScript.h"

using app::ScriptCommand;
using app::ScriptOp;

namespace {

// Both ends are inclusive, and NaN or an infinity fails whatever the bounds are.
bool Within(double value, double low, double high) { return std::isfinite(value) && value >= low && value <= high; }

bool Coordinate(double value) { return Within(value, -100000, 100000); }
bool Seconds(double value) { return Within(value, 0, 86400); }

// Checks just the operands an operation uses; operations that fall to the default have no range to
// keep here.
bool Sound(const ScriptCommand& c) {
    switch (c.op) {
        case ScriptOp::Wait: return Seconds(c.numbers[0]);
        // Must also be a whole number: 2.5 fails because its floor is 2.
        case ScriptOp::Frames: return Within(c.numbers[0], 0, 10000000) && c.numbers[0] == std::floor(c.numbers[0]);
        case ScriptOp::Tap:
        case ScriptOp::Press:
        case ScriptOp::Move:
        case ScriptOp::Release: return Coordinate(c.numbers[0]) && Coordinate(c.numbers[1]);
        case ScriptOp::Drag:
            return Coordinate(c.numbers[0]) && Coordinate(c.numbers[1]) && Coordinate(c.numbers[2]) &&
                   Coordinate(c.numbers[3]) && Seconds(c.numbers[4]);
        // The upper limit is 3155760000000, which needs 64-bit arithmetic.
        case ScriptOp::ClockAdvance: return c.clockMs >= 0 && c.clockMs <= 3155760000LL * 1000;
        // The number means something only when hasWithin is set, so it is left unchecked
        // otherwise.
        case ScriptOp::ExpectLog: return !c.hasWithin || Seconds(c.numbers[0]);
        case ScriptOp::Key: return c.key != engine::Key::Unknown;
        default: return true;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const app::ScriptParseResult result = app::ParseScript(fuzz::AsText(data, size), "script.txt");
    if (!result.error.empty()) {
        // A failed parse must hand back no commands at all, not the ones before the error. The
        // rfind from position 0 tests that the message starts with the script's name.
        fuzz::Require(result.commands.empty() && result.error.rfind("script.txt:", 0) == 0);
        return 0;
    }
    // An empty command list without an error is accepted, and line numbers count from 1.
    for (const ScriptCommand& command : result.commands) fuzz::Require(Sound(command) && command.line >= 1);
    return 0;
}
