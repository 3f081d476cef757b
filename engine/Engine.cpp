/*
 * Owns the per-frame systems and drives them in one fixed order from Tick, which Run repeats until
 * _quit is set. Input, triggers, updates, routines, tweens and invokes come first, then drawing,
 * then the queued destroys. The list of live engines, the tree version and the redraw flag live in
 * the current Context, where the static entry points reach them. Destroy only queues an object;
 * RunDestroys tears it down near the end of the frame.
 */
#include "engine/Engine.h"

#include <algorithm>

#include "engine/Component.h"
#include "engine/Context.h"
#include "engine/InvokeScheduler.h"
#include "engine/Log.h"
#include "engine/MainThreadQueue.h"
#include "engine/Node.h"
#include "engine/Platform.h"
#include "engine/RoutineScheduler.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "engine/physics/TriggerSystem.h"
#include "engine/render/RenderPass.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/EventSystem.h"

namespace engine {
namespace {

Context::EngineState& State() { return Context::Current().engines; }

// An inactive node hides its whole subtree. Children are reached by index and the count is read
// again each time, so fn may append some.
void ForEachActiveIn(Node& node, const std::function<void(Node&)>& fn) {
    if (!node.activeSelf()) return;
    fn(node);
    for (std::size_t i = 0; i < node.childCount(); ++i) ForEachActiveIn(*node.GetChild(i), fn);
}

}  // namespace

Engine::Engine(Platform& platform)
    : _platform(platform),
      _scenes(std::make_unique<SceneManager>()),
      _routines(std::make_unique<RoutineScheduler>()),
      _invokes(std::make_unique<InvokeScheduler>()),
      _tweens(std::make_unique<TweenManager>()),
      _triggers(std::make_unique<TriggerSystem>()),
      _eventSystem(std::make_unique<EventSystem>()),
      _mainThread(std::make_unique<MainThreadQueue>()) {
    State().live.push_back(this);
    // Both marks start at the present clock value, so the first frame's delta counts from
    // construction and not from the clock's own zero.
    _time.lastClock = _platform.FrameClockSeconds();
    _time.clockStart = _time.lastClock;
}

Engine::~Engine() {
    // Components see a running engine in their OnDisable/OnDestroy.
    _scenes->UnloadAll();
    _tweens->KillAll();
    _routines.reset();
    // Leave the context this engine joined, which may lie further out than the current one.
    for (Context* c = &Context::Current(); c != nullptr; c = c->outer()) {
        if (std::erase(c->engines.live, this) > 0) break;
    }
}

// Needs at least one live engine, as back() on an empty list is undefined. Code that may run
// without one asks HasCurrent() first, as Component does when it stops routines.
Engine& Engine::Current() { return *State().live.back(); }
bool Engine::HasCurrent() { return !State().live.empty(); }

// A counter rather than a flag: each engine compares it with the version its own list was built
// from, so no one has to reset it.
void Engine::NoteTreeChanged() { ++State().treeVersion; }
void Engine::NoteSceneChanged() { State().sceneChanged = true; }
bool Engine::sceneChanged() { return State().sceneChanged; }

void Engine::Phase(FramePhase phase) {
    if (_phaseObserver) _phaseObserver(phase);
}

// Each Phase call reports the step that has just finished. Render follows all the update steps, so
// the picture includes what they changed, and destroys follow Render, so a node destroyed during
// Update is still in the tree while this frame is drawn.
void Engine::Tick() {
    for (std::size_t i = 0; i < _frameStartHooks.size(); ++i) _frameStartHooks[i]();

    UpdateTime();
    Phase(FramePhase::Time);
    _scenes->BuildPending();
    Phase(FramePhase::SceneBuild);
    ProcessEvents();
    Phase(FramePhase::Events);
    _triggers->Step();
    Phase(FramePhase::Triggers);
    RunUpdate();
    Phase(FramePhase::Update);
    _routines->Step();
    Phase(FramePhase::Routines);
    _tweens->Step(_time.deltaTime, _time.unscaledDeltaTime);
    Phase(FramePhase::Tweens);
    _invokes->Step(_time.time);
    Phase(FramePhase::Invokes);
    Render();
    Phase(FramePhase::Render);
    _routines->StepEndOfFrame();
    Phase(FramePhase::EndOfFrame);
    RunDestroys();
    _scenes->ActivatePending();
    Phase(FramePhase::Destroys);

    _platform.WaitForNextFrame(_targetFrameRate);
}

// _quit is looked at only between frames: the frame that calls Quit still runs to its end,
// destroys included, and a Quit before Run means no frame at all.
int Engine::Run() {
    while (!_quit) Tick();
    return _exitCode;
}

void Engine::Quit(int exitCode) {
    // The first caller decides the code: Quit(2) followed by Quit(0) makes Run return 2.
    if (!_quit) _exitCode = exitCode;
    _quit = true;
}

void Engine::UpdateTime() {
    double clock = _platform.FrameClockSeconds();
    // A clock that steps back gives a delta of 0, so game time never runs backwards because of it.
    double raw = std::max(0.0, clock - _time.lastClock);
    _time.lastClock = clock;
    _time.realtimeSinceStartup = clock - _time.clockStart;
    // The cap keeps a long stall from reaching game code as one huge step. With a raw step of 0.02
    // s below the cap and a timeScale of 0.5, unscaledDeltaTime is 0.02 and deltaTime 0.01.
    // realtimeSinceStartup is not capped, so after a stall it runs ahead of unscaledTime.
    _time.unscaledDeltaTime = static_cast<float>(std::min(raw, static_cast<double>(Time::MAX_DELTA)));
    _time.deltaTime = _time.unscaledDeltaTime * _time.timeScale;
    _time.unscaledTime += _time.unscaledDeltaTime;
    _time.time += _time.deltaTime;
    ++_time.frameCount;
}

void Engine::InjectEvent(InputEvent event) { _injected.push_back(std::move(event)); }

void Engine::AddFrameStartHook(std::function<void()> hook) { _frameStartHooks.push_back(std::move(hook)); }

Viewport Engine::viewport() const { return Viewport{_platform.ScreenSize()}; }

void Engine::ProcessEvents() {
    _mainThread->Drain();
    _input.BeginFrame();
    _events.clear();
    _platform.PollEvents(_events);
    for (auto& e : _injected) _events.push_back(std::move(e));
    // Emptied before the dispatch loop, so an event injected by a handler waits for the next frame
    // and _events does not grow while it is walked.
    _injected.clear();
    Viewport view = viewport();
    // Any event at all causes a redraw, whether or not a handler reacts to it.
    if (!_events.empty()) NoteSceneChanged();
    for (const InputEvent& event : _events) {
        _input.OnEvent(event);
        switch (event.type) {
            case InputEventType::QuitRequested:
                // An installed handler replaces the default: the engine then goes on running
                // unless something calls Quit.
                if (_quitHandler) {
                    _quitHandler();
                } else {
                    Quit(0);
                }
                break;
            case InputEventType::EnteredBackground: SetBackground(true); break;
            case InputEventType::EnteredForeground: SetBackground(false); break;
            // Nothing to store, since viewport() asks the platform for the size on each call, and
            // the redraw was already requested above.
            case InputEventType::Resized: break;
            default: _eventSystem->Dispatch(event, view); break;
        }
    }
}

void Engine::SetBackground(bool background) {
    // Repeated reports of the same state end here, so components hear OnApplicationPause once per
    // change.
    if (_inBackground == background) return;
    _inBackground = background;
    NoteSceneChanged();
    // A finger cannot stay down across a trip to the background.
    if (background) _eventSystem->CancelGestures();
    // The receivers are gathered before any is called, because a handler may change the tree. The
    // references are weak, so a component deleted by an earlier handler is skipped.
    std::vector<Ref<Component>> receivers;
    ForEachActiveNode([&receivers](Node& node) {
        for (const auto& c : node.components()) receivers.emplace_back(c.get());
    });
    for (auto& ref : receivers) {
        if (Component* c = ref.get()) c->OnApplicationPause(background);
    }
}

void Engine::ForEachActiveNode(const std::function<void(Node&)>& fn) {
    auto walk = [&fn](Scene* scene) {
        if (scene == nullptr) return;
        for (std::size_t i = 0; i < scene->roots().size(); ++i) ForEachActiveIn(*scene->roots()[i], fn);
    };
    walk(&_scenes->persistentScene());
    walk(_scenes->activeScene());
}

void Engine::RunUpdate() {
    // Checked once per frame: a change made during the loops below raises the version and is
    // picked up in the next frame, so the list is not rebuilt while it is being walked.
    if (_updateListVersion != State().treeVersion) RebuildUpdateList();
    // Entries are weak: a component destroyed since the rebuild reads as null, one switched off
    // is skipped, so only a component that must join (or a change of order) calls for a rebuild.
    for (const Ref<Component>& ref : _updateList) {
        Component* c = ref.get();
        if (c != nullptr && c->isActiveAndEnabled()) c->RunStartIfNeeded();
    }
    // A second pass, so that the Starts run by this frame's first pass are all done before its
    // first Update.
    for (const Ref<Component>& ref : _updateList) {
        Component* c = ref.get();
        if (c != nullptr && c->isActiveAndEnabled()) c->Update();
    }
    // Components that turned out to have no Update of their own, and destroyed ones, leave now.
    std::erase_if(_updateList, [](const Ref<Component>& ref) {
        const Component* c = ref.get();
        return c == nullptr || !c->NeedsUpdateList();
    });
}

// The order built here is the order of Start and Update: the persistent scene before the active
// one, a node before its children, and components in the order their node holds them.
void Engine::RebuildUpdateList() {
    _updateList.clear();
    auto collect = [this](auto& self, Node& node) -> void {
        if (!node.activeSelf()) return;
        for (const auto& c : node.components()) {
            if (c->isActiveAndEnabled() && c->NeedsUpdateList()) _updateList.emplace_back(c.get());
        }
        for (const auto& child : node.children()) self(self, *child);
    };
    for (Scene* scene : {&_scenes->persistentScene(), _scenes->activeScene()}) {
        if (scene == nullptr) continue;
        for (const auto& root : scene->roots()) collect(collect, *root);
    }
    _updateListVersion = State().treeVersion;
}

void Engine::RequestScreenshot(std::string path) { _pendingScreenshots.push_back(std::move(path)); }

void Engine::Render() {
    // A waiting screenshot forces a draw even when nothing changed, because it needs a freshly
    // drawn frame to save.
    bool force = !_pendingScreenshots.empty();
    // Nothing drawn changed since the last draw: the picture on screen stands, no draw or present.
    if (!force && !State().sceneChanged) return;
    RenderContext* context = _platform.BeginFrame(_clearColor, force);
    // With no context nothing was drawn: the redraw flag stays set, so the next frame tries again,
    // but screenshots waiting now are reported as failed and not retried.
    if (context != nullptr) {
        RenderTree(*this, *context);
        State().sceneChanged = false;
    }
    for (const std::string& path : _pendingScreenshots) {
        if (context != nullptr && _platform.SaveScreenshot(path)) {
            Log::Info("Screenshot: " + path);
        } else {
            Log::Error("Screenshot failed: " + path);
            // A screenshot asked for and not written fails the run, even one already quitting.
            _quit = true;
            // A non-zero code set earlier is kept, so the first failure stays visible.
            if (_exitCode == 0) _exitCode = 1;
        }
    }
    _pendingScreenshots.clear();
    if (context != nullptr) _platform.EndFrame();
}

void Engine::Destroy(Node* node) {
    // The pending mark keeps a node from being queued twice.
    if (node == nullptr || node->destroyPending()) return;
    node->MarkDestroyPending();
    _pendingNodeDestroys.emplace_back(node);
}

void Engine::Destroy(Component* component) {
    if (component == nullptr) return;
    // Duplicates do no harm: by the second entry the weak reference reads null, or RunDestroy
    // returns at once on the destroyed flag.
    _pendingComponentDestroys.emplace_back(component);
}

void Engine::RunDestroys() {
    // OnDestroy may destroy more objects; keep going until nothing is pending.
    while (!_pendingNodeDestroys.empty() || !_pendingComponentDestroys.empty()) {
        std::vector<Ref<Component>> components;
        // Swapped out because OnDestroy may queue more: new entries land in the emptied member and
        // are handled by the next round of the outer loop, not in the vector being walked.
        components.swap(_pendingComponentDestroys);
        for (auto& ref : components) {
            Component* c = ref.get();
            if (c == nullptr) continue;
            c->RunDestroy();
            if (Node* owner = c->node()) owner->ReleaseComponent(c);
        }
        std::vector<Ref<Node>> nodes;
        nodes.swap(_pendingNodeDestroys);
        for (auto& ref : nodes) {
            Node* n = ref.get();
            // Happens, for example, when an ancestor earlier in this batch was deleted and took
            // the node with it.
            if (n == nullptr) continue;
            // Runs while the node is still attached, so its parent and scene can still be reached
            // during teardown. Only then is ownership taken into owned, which deletes the node at
            // the end of this pass.
            TeardownSubtree(*n);
            std::unique_ptr<Node> owned;
            if (n->parent() != nullptr) {
                owned = n->parent()->ReleaseChild(n);
            } else if (n->scene() != nullptr) {
                owned = n->scene()->ReleaseRoot(n);
            } else {
                Log::Error("Destroy: '" + n->name() + "' is not in a scene; it stays with its owner");
            }
        }
    }
}

void Destroy(Node* node) { Engine::Current().Destroy(node); }
void Destroy(Component* component) { Engine::Current().Destroy(component); }

}  // namespace engine
