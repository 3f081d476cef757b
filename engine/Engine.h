#pragma once
// The engine: owns the scenes and the per-frame systems and runs the frame loop.
//
// Frame order (Engine::Tick):
//   1. time        frame clock read; deltaTime, unscaledDeltaTime, frameCount updated
//   2. scene build a requested scene load builds the new scene (progress 0.9)
//   3. events      main-thread queue drained; platform and injected events: key state, app
//                  pause/resume, then pointer dispatch (down, up, click, drag)
//   4. triggers    overlap pass: Enter, Stay, Exit
//   5. update      Start (once) then Update, in tree order: persistent scene, then active scene
//   6. routines    stepwise routines whose wait is over resume
//   7. tweens      game-time and real-time tweens advance
//   8. invokes     delayed and repeating calls by name whose time has come
//   9. render      the live trees are drawn when the platform renders this frame and the scene
//                  changed since the last draw (NoteSceneChanged) or a screenshot forces it;
//                  otherwise the picture on screen stands (no draw, no present)
//  10. end of frame  routines waiting for the end of the frame resume
//  11. destroys    deferred Destroy calls take effect; a loaded scene replaces the active one
//  12. wait        platform waits for the next frame (vsync/frame cap; virtual step headless)
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Input.h"
#include "engine/Ref.h"
#include "engine/Viewport.h"

namespace engine {

class Node;
class Component;
class Platform;
class SceneManager;
class RoutineScheduler;
class InvokeScheduler;
class TweenManager;
class TriggerSystem;
class EventSystem;
class MainThreadQueue;

enum class FramePhase {
    Time,
    SceneBuild,
    Events,
    Triggers,
    Update,
    Routines,
    Tweens,
    Invokes,
    Render,
    EndOfFrame,
    Destroys
};

struct TimeState {
    float deltaTime = 0;
    float unscaledDeltaTime = 0;
    double time = 0;
    double unscaledTime = 0;
    double realtimeSinceStartup = 0;
    long long frameCount = 0;
    float timeScale = 1;
    double clockStart = -1;
    double lastClock = 0;
};

class Engine {
public:
    explicit Engine(Platform& platform);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The engine that is running: the most recently constructed one still alive in the current
    // context (engine/Context.h), which also keeps the tree version and the scene-changed flag.
    static Engine& Current();
    static bool HasCurrent();

    void Tick();  // one whole frame
    // Runs frames until Quit. Returns the exit code given to Quit.
    int Run();
    void Quit(int exitCode = 0);
    bool quitRequested() const { return _quit; }
    int exitCode() const { return _exitCode; }

    // Input that is not from the platform (scenario scripts, tests); handled in the next event phase.
    void InjectEvent(InputEvent event);
    // Called at the very start of every frame (before the time phase); scenario runners use it.
    void AddFrameStartHook(std::function<void()> hook);
    // Called after each phase; for tests of the frame order.
    void SetPhaseObserver(std::function<void(FramePhase)> observer) { _phaseObserver = std::move(observer); }

    void Destroy(Node* node);
    void Destroy(Component* component);

    // What a platform quit request (window closed) does; without a handler the engine quits.
    void SetQuitRequestHandler(std::function<void()> handler) { _quitHandler = std::move(handler); }

    void SetTargetFrameRate(int fps) { _targetFrameRate = fps; }
    int targetFrameRate() const { return _targetFrameRate; }
    bool inBackground() const { return _inBackground; }
    // Sends OnApplicationPause to every live, active component (also used by the scripts'
    // pause/resume). Repeated reports of the same state are ignored.
    void SetBackground(bool background);
    // Renders this frame even where the platform would skip it and writes it as PNG after the
    // render phase. The result is reported through the log ("Screenshot: PATH" or an error); a
    // screenshot that cannot be written ends the run with exit code 1.
    void RequestScreenshot(std::string path);
    // Background colour behind the canvas content.
    void SetClearColor(Color color) { _clearColor = color; }

    Platform& platform() { return _platform; }
    SceneManager& scenes() { return *_scenes; }
    RoutineScheduler& routines() { return *_routines; }
    InvokeScheduler& invokes() { return *_invokes; }
    TweenManager& tweens() { return *_tweens; }
    TriggerSystem& triggers() { return *_triggers; }
    EventSystem& eventSystem() { return *_eventSystem; }
    MainThreadQueue& mainThread() { return *_mainThread; }
    Input& input() { return _input; }
    TimeState& time() { return _time; }
    Viewport viewport() const;

    // Called by nodes and components whenever a component that needs Start or Update may have
    // begun running, or the tree order may have changed; the update list is rebuilt only then.
    static void NoteTreeChanged();
    // Called whenever something that is drawn may look different: node transforms, activity,
    // order and opacity, components switching on or off, input, tweens, routines, invokes,
    // main-thread tasks, scene loads and window events. The render phase draws and presents only
    // when this was called since the last draw (or when a screenshot forces it). Code that changes
    // a look by other means (writing a widget's field from Update) calls it itself.
    static void NoteSceneChanged();
    static bool sceneChanged();

    // Calls fn for each live node in frame order (persistent scene, then active scene), pre-order,
    // skipping inactive subtrees.
    void ForEachActiveNode(const std::function<void(Node&)>& fn);

private:
    void Phase(FramePhase phase);
    void UpdateTime();
    void ProcessEvents();
    void RunUpdate();
    void RebuildUpdateList();
    void Render();
    void RunDestroys();

    Platform& _platform;
    std::unique_ptr<SceneManager> _scenes;
    std::unique_ptr<RoutineScheduler> _routines;
    std::unique_ptr<InvokeScheduler> _invokes;
    std::unique_ptr<TweenManager> _tweens;
    std::unique_ptr<TriggerSystem> _triggers;
    std::unique_ptr<EventSystem> _eventSystem;
    std::unique_ptr<MainThreadQueue> _mainThread;
    Input _input;
    TimeState _time;
    std::vector<InputEvent> _events;
    std::vector<InputEvent> _injected;
    std::vector<std::function<void()>> _frameStartHooks;
    std::vector<Ref<Node>> _pendingNodeDestroys;
    std::vector<Ref<Component>> _pendingComponentDestroys;
    std::vector<Ref<Component>> _updateList;  // running components that need Start or Update
    unsigned long long _updateListVersion = ~0ULL;
    std::function<void(FramePhase)> _phaseObserver;
    std::function<void()> _quitHandler;
    std::vector<std::string> _pendingScreenshots;
    Color _clearColor = Color::Hex(0x10173a);
    int _targetFrameRate = 60;
    bool _quit = false;
    int _exitCode = 0;
    bool _inBackground = false;
};

// Shorthands for Engine::Current().Destroy(...).
void Destroy(Node* node);
void Destroy(Component* component);

}  // namespace engine
