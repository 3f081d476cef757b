/*
 * Plays a parsed script against the running engine, a slice per frame. Attach registers a
 * frame-start hook that calls OnFrame, which executes commands in order; the Step each returns
 * says whether to stay on it, go on within this frame, or go on in the next. Commands inject
 * input, change the virtual clock, request screenshots or check the log. The first failure, a quit
 * command or the end of the list sets _done and asks the engine to quit.
 */
#include "app/ScenarioRunner.h"

#include <algorithm>
#include <cstdio>

#include "app/NodeLookup.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/WallClock.h"

namespace app {

ScenarioRunner::ScenarioRunner(engine::Engine& engine, engine::VirtualWallClock* wallClock,
                               std::vector<ScriptCommand> commands, std::string fileName)
    : _engine(engine),
      _wallClock(wallClock),
      _commands(std::move(commands)),
      _fileName(std::move(fileName)),
      _log(std::make_unique<engine::LogCapture>()) {}

ScenarioRunner::~ScenarioRunner() = default;

void ScenarioRunner::Attach() {
    // The hook captures this, so the runner must stay alive for as long as the engine may call it.
    _engine.AddFrameStartHook([this] { OnFrame(); });
}

double ScenarioRunner::Now() const { return _engine.time().realtimeSinceStartup; }

void ScenarioRunner::Pointer(engine::InputEventType type, double x, double y) {
    engine::InputEvent e;
    e.type = type;
    // Scripts give canvas units while the event carries a screen position, so each point goes
    // through the viewport.
    e.screen = _engine.viewport().CanvasToScreen({static_cast<float>(x), static_cast<float>(y)});
    _engine.InjectEvent(e);
}

// Press on the node's centre in the first frame it is there, release in the next.
ScenarioRunner::Step ScenarioRunner::TapNode(const ScriptCommand& cmd, double elapsed) {
    // The release reuses the stored point, so the pair stays matched even if the node moved or
    // vanished after the press.
    if (_nodePressed) {
        _nodePressed = false;
        Pointer(engine::InputEventType::PointerUp, _nodeX, _nodeY);
        return Step::NextFrame;
    }
    if (engine::Node* node = FindActiveNode(_engine, cmd.text)) {
        const engine::Vec2 centre = NodeCentre(*node);
        _nodeX = centre.x;
        _nodeY = centre.y;
        _nodePressed = true;
        Pointer(engine::InputEventType::PointerDown, _nodeX, _nodeY);
        return Step::Again;
    }
    // The node is looked up anew each frame until the limit; without one, a missing node fails at
    // once. With a limit of 2, 1.5 s elapsed retries and 2.0 s fails.
    if (cmd.hasWithin && elapsed + engine::TIME_EPSILON < cmd.numbers[0]) return Step::Again;
    Fail(cmd, "no active node named \"" + cmd.text + "\"" +
                  (cmd.hasWithin ? " within " + std::to_string(cmd.numbers[0]) + " s" : std::string()));
    // Fail has set _done, so OnFrame returns without using this step.
    return Step::Next;
}

void ScenarioRunner::Fail(const ScriptCommand& cmd, const std::string& message) {
    std::fprintf(stderr, "%s:%d: %s\n", _fileName.c_str(), cmd.line, message.c_str());
    engine::Log::Error("Script failed at " + _fileName + ":" + std::to_string(cmd.line) + ": " + message);
    _done = true;
    _engine.Quit(1);
}

void ScenarioRunner::OnFrame() {
    if (_done) return;
    while (_index < _commands.size()) {
        Step step = Execute(_commands[_index]);
        if (_done) return;
        // _index and _started stay as they are, so the next frame resumes the same command with
        // its original start time.
        if (step == Step::Again) return;
        _index++;
        // Makes the next command take its own start time and see its first call as first.
        _started = false;
        if (step == Step::NextFrame) return;
    }
    engine::Log::Info("Script finished: " + _fileName);
    _done = true;
    _engine.Quit(0);
}

ScenarioRunner::Step ScenarioRunner::Execute(const ScriptCommand& cmd) {
    using engine::InputEventType;
    bool first = !_started;
    if (first) {
        _started = true;
        _startTime = Now();
    }
    double elapsed = Now() - _startTime;
    const double* n = cmd.numbers;
    switch (cmd.op) {
        // The epsilon keeps a rounding error from costing one more frame.
        case ScriptOp::Wait: return elapsed + engine::TIME_EPSILON >= n[0] ? Step::Next : Step::Again;
        case ScriptOp::Frames:
            if (first) _framesLeft = static_cast<long long>(n[0]);
            // For 2 frames the counter reads 2, then 1, then 0: two frames are held and the next
            // command runs in the third. A count of 0 passes at once.
            return _framesLeft-- > 0 ? Step::Again : Step::Next;
        case ScriptOp::Tap:
            if (first) {
                Pointer(InputEventType::PointerDown, n[0], n[1]);
                return Step::Again;
            }
            Pointer(InputEventType::PointerUp, n[0], n[1]);
            // NextFrame keeps the following command's input out of the frame that holds the
            // release.
            return Step::NextFrame;
        case ScriptOp::TapNode: return TapNode(cmd, elapsed);
        case ScriptOp::Press: Pointer(InputEventType::PointerDown, n[0], n[1]); return Step::NextFrame;
        case ScriptOp::Move: Pointer(InputEventType::PointerMove, n[0], n[1]); return Step::NextFrame;
        case ScriptOp::Release: Pointer(InputEventType::PointerUp, n[0], n[1]); return Step::NextFrame;
        case ScriptOp::Drag: {
            if (first) {
                Pointer(InputEventType::PointerDown, n[0], n[1]);
                _pressed = true;
                return Step::Again;
            }
            // _pressed stays true while moves remain, so the release gets a frame of its own after
            // the last move.
            if (!_pressed) {
                Pointer(InputEventType::PointerUp, n[2], n[3]);
                return Step::NextFrame;
            }
            // A duration of 0 or less jumps straight to the end and avoids dividing by zero.
            // Dragging x from 100 to 300 over 0.5 s gives t = 0.5 and x = 200 at 0.25 s.
            double t = n[4] <= 0 ? 1.0 : std::min(1.0, elapsed / n[4]);
            Pointer(InputEventType::PointerMove, n[0] + (n[2] - n[0]) * t, n[1] + (n[3] - n[1]) * t);
            if (t >= 1.0 - 1e-9) _pressed = false;  // release on the next frame, at the end point
            return Step::Again;
        }
        case ScriptOp::Key: {
            engine::InputEvent e;
            e.type = InputEventType::KeyDown;
            e.key = cmd.key;
            _engine.InjectEvent(e);
            return Step::NextFrame;
        }
        case ScriptOp::Text: {
            engine::InputEvent e;
            e.type = InputEventType::Text;
            e.text = cmd.text;
            _engine.InjectEvent(e);
            return Step::NextFrame;
        }
        case ScriptOp::Pause:
        case ScriptOp::Resume: {
            engine::InputEvent e;
            e.type = cmd.op == ScriptOp::Pause ? InputEventType::EnteredBackground : InputEventType::EnteredForeground;
            _engine.InjectEvent(e);
            return Step::NextFrame;
        }
        case ScriptOp::ClockAdvance:
        case ScriptOp::ClockSet:
            if (_wallClock == nullptr) {
                Fail(cmd, "the wall clock is not virtual in this run");
                return Step::Next;
            }
            if (cmd.op == ScriptOp::ClockSet) {
                _wallClock->Set(cmd.clockMs);
            } else {
                _wallClock->Advance(cmd.clockMs);
            }
            return Step::Next;
        case ScriptOp::Screenshot: _engine.RequestScreenshot(cmd.text); return Step::Next;
        case ScriptOp::ExpectLog:
            // The capture is made with the runner and not cleared here, so a line logged before
            // this command can satisfy it.
            if (_log->Contains(cmd.text)) return Step::Next;
            if (cmd.hasWithin && elapsed + engine::TIME_EPSILON < n[0]) return Step::Again;
            Fail(cmd, "expected a log line containing \"" + cmd.text + "\"" +
                          (cmd.hasWithin ? " within " + std::to_string(n[0]) + " s" : std::string()) + ", not seen");
            return Step::Next;
        case ScriptOp::Quit:
            engine::Log::Info("Script quit: " + _fileName);
            // Ends the script here: OnFrame sees _done and skips any commands left.
            _done = true;
            _engine.Quit(0);
            return Step::Next;
    }
    return Step::Next;
}

}  // namespace app
