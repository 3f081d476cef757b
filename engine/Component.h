#pragma once
// The base of every behaviour placed on a node.
//
// Lifecycle (each hook runs on the main thread, at most as listed):
//   Awake        once, when the component is live and its node is active in the hierarchy for the
//                first time (deferred while the node or an ancestor is inactive, or while its scene
//                is still being built). Runs before that same activation's OnEnable.
//   OnEnable     each time it becomes live, active in the hierarchy and enabled.
//   Start        once, before the first Update it receives (the frame after enabling if it was
//                enabled during Update).
//   Update       every frame while active and enabled.
//   OnDisable    each time it stops being live, active and enabled (also before OnDestroy).
//   OnDestroy    once, at the end of the frame in which Destroy was called (or when its scene
//                unloads), only if Awake ran.
//   OnApplicationPause(true/false)  when the app goes to the background and comes back, to every
//                live component whose node is active.
// Routines started by a component stop when its node is deactivated or destroyed (not when only
// the component is disabled). Invokes by name stop only when the component is destroyed.
// Trigger callbacks arrive for every component on both nodes of an overlapping trigger pair.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/Ref.h"

namespace engine {

class Node;
class BoxTrigger;
class Routine;

// Identifies a started routine; 0 = none.
using RoutineHandle = std::uint64_t;

class Component : public Object {
public:
    Component() = default;
    ~Component() override = default;

    Node* node() const { return _node; }
    bool enabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    // Live, node active in hierarchy, enabled, and OnEnable has run.
    bool isActiveAndEnabled() const { return _running; }

    // --- stepwise routines ---
    // Runs the routine at once up to its first wait. Returns 0 (and logs) when the component is not
    // active, like the usual engines refuse to start coroutines on inactive objects.
    RoutineHandle StartCoroutine(Routine routine);
    void StopCoroutine(RoutineHandle handle);
    void StopAllCoroutines();
    bool IsRoutineRunning(RoutineHandle handle) const;

    // --- delayed calls by name (game time) ---
    // Operations must be registered before they can be invoked; unknown names are logged.
    void RegisterMethod(std::string name, std::function<void()> method);
    void Invoke(std::string_view name, float delaySeconds);
    void InvokeRepeating(std::string_view name, float firstDelaySeconds, float everySeconds);
    void CancelInvoke(std::string_view name);
    void CancelInvoke();
    bool IsInvoking(std::string_view name) const;
    // Calls a registered operation now; false when the name is unknown.
    bool CallMethod(std::string_view name);

    // --- lifecycle hooks ---
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // The base does nothing and notes that this component has no Update of its own, so it leaves
    // the engine's update list once it has started (an override must not call it).
    virtual void Update() { _noUpdate = true; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}

    // --- trigger hooks: `other` is the trigger on the other node of the pair ---
    virtual void OnTriggerEnter2D(BoxTrigger& /*other*/) {}
    virtual void OnTriggerStay2D(BoxTrigger& /*other*/) {}
    virtual void OnTriggerExit2D(BoxTrigger& /*other*/) {}

    // --- internal, driven by the engine ---
    struct LifecycleState {
        bool awoken = false;
        bool started = false;
        bool destroyed = false;
    };
    void SetNode(Node* node) { _node = node; }
    // Brings Awake/OnEnable/OnDisable in line with the node's state. nodeActive = live and active
    // in the hierarchy.
    void RefreshLifecycle(bool nodeActive);
    void RunStartIfNeeded();
    // Start is still due, or Update is not known to be the empty base one.
    bool NeedsUpdateList() const { return !_state.started || !_noUpdate; }
    void RunDisable();  // OnDisable if it is running (teardown)
    void RunDestroy();
    const LifecycleState& lifecycle() const { return _state; }
    // The world matrix of the node may have changed; heard only by components the node counts
    // as transform watchers (Node::AddTransformWatcher).
    virtual void OnWorldTransformChanged() {}

private:
    Node* _node = nullptr;
    bool _enabled = true;
    bool _running = false;
    bool _noUpdate = false;
    LifecycleState _state;
    std::vector<std::pair<std::string, std::function<void()>>> _methods;
};

}  // namespace engine
