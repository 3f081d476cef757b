#pragma once
// Plays a parsed scenario script against a running engine, a little every frame (from a frame
// start hook), through the same input path as a real pointer. It ends the run: exit code 0 at the
// end of the script or on `quit`, 1 when an expectation fails (the line and what was missing
// go to stderr).
#include <memory>
#include <string>
#include <vector>

#include "app/ScenarioScript.h"

namespace engine {
class Engine;
class LogCapture;
class VirtualWallClock;
}  // namespace engine

namespace app {

class ScenarioRunner {
public:
    ScenarioRunner(engine::Engine& engine, engine::VirtualWallClock* wallClock, std::vector<ScriptCommand> commands,
                   std::string fileName);
    ~ScenarioRunner();
    ScenarioRunner(const ScenarioRunner&) = delete;
    ScenarioRunner& operator=(const ScenarioRunner&) = delete;

    // Installs the frame hook. The runner must outlive the engine's run.
    void Attach();
    bool finished() const { return _index >= _commands.size(); }

private:
    enum class Step { Next, NextFrame, Again };
    void OnFrame();
    Step Execute(const ScriptCommand& cmd);
    Step TapNode(const ScriptCommand& cmd, double elapsed);
    void Pointer(engine::InputEventType type, double x, double y);
    void Fail(const ScriptCommand& cmd, const std::string& message);
    double Now() const;

    engine::Engine& _engine;
    engine::VirtualWallClock* _wallClock;
    std::vector<ScriptCommand> _commands;
    std::string _fileName;
    std::unique_ptr<engine::LogCapture> _log;
    std::size_t _index = 0;
    bool _started = false;  // the current command has begun
    double _startTime = 0;
    long long _framesLeft = 0;
    bool _pressed = false;
    bool _nodePressed = false;  // a tap on a node is half done: the release follows
    double _nodeX = 0, _nodeY = 0;
    bool _done = false;
};

}  // namespace app
