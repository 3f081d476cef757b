/*
 * Keeps a component's hooks in step with its node and its enabled flag. RefreshLifecycle compares
 * the wanted state with _running and calls Awake, OnEnable or OnDisable for the difference, while
 * RunStartIfNeeded and RunDestroy handle the two ends. Routines and delayed calls are only passed
 * on to the current engine's schedulers, keyed by this component.
 */
#include "engine/Component.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/InvokeScheduler.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Routine.h"
#include "engine/RoutineScheduler.h"
#include "engine/Time.h"

namespace engine {

void Component::SetEnabled(bool enabled) {
    if (_enabled == enabled) return;
    _enabled = enabled;
    // Without a node this only records the flag, since the refresh then finds nothing to start or
    // stop.
    RefreshLifecycle(_node != nullptr && _node->activeInHierarchy());
}

void Component::RefreshLifecycle(bool nodeActive) {
    if (_state.destroyed) return;
    if (nodeActive && !_state.awoken) {
        _state.awoken = true;
        Awake();
        // Awake may have changed the node or this component.
        nodeActive = _node->activeInHierarchy();
        if (_state.destroyed) return;
    }
    bool shouldRun = nodeActive && _enabled;
    if (shouldRun && !_running) {
        // Set before the hook: if OnEnable calls SetEnabled(false), the nested refresh sees a
        // running component and OnDisable still follows.
        _running = true;
        // The update list skips components that stopped; only one that needs it must be added.
        if (NeedsUpdateList()) Engine::NoteTreeChanged();
        Engine::NoteSceneChanged();
        OnEnable();
    } else if (!shouldRun && _running) {
        _running = false;
        Engine::NoteSceneChanged();
        OnDisable();
    }
    // Reached even when no hook ran, because a component that was disabled earlier may still own
    // routines when its node goes inactive.
    if (!nodeActive && Engine::HasCurrent()) Engine::Current().routines().StopAll(this);
}

void Component::RunStartIfNeeded() {
    if (_running && !_state.started) {
        // Never reset, so switching the component off and on again does not repeat Start.
        _state.started = true;
        Start();
    }
}

void Component::RunDisable() {
    if (_state.destroyed || !_running) return;
    _running = false;
    Engine::NoteSceneChanged();
    OnDisable();
}

void Component::RunDestroy() {
    if (_state.destroyed) return;
    // Must come before the destroyed flag is set, because RunDisable does nothing once it is. The
    // flag in turn precedes OnDestroy, so a refresh or a second RunDestroy from inside that hook
    // returns at once.
    RunDisable();
    _state.destroyed = true;
    if (Engine::HasCurrent()) {
        Engine::Current().routines().StopAll(this);
        Engine::Current().invokes().CancelAll(this);
    }
    if (_state.awoken) OnDestroy();
}

RoutineHandle Component::StartCoroutine(Routine routine) {
    // A disabled component may still start a routine as long as its node is active.
    if (!_running && !(_node != nullptr && _node->activeInHierarchy())) {
        Log::Warning("StartCoroutine: '" + (_node != nullptr ? _node->name() : std::string("?")) +
                     "' is inactive; the routine was not started");
        return 0;
    }
    return Engine::Current().routines().Start(this, std::move(routine));
}

void Component::StopCoroutine(RoutineHandle handle) {
    if (handle != 0 && Engine::HasCurrent()) Engine::Current().routines().Stop(handle);
}

void Component::StopAllCoroutines() {
    if (Engine::HasCurrent()) Engine::Current().routines().StopAll(this);
}

bool Component::IsRoutineRunning(RoutineHandle handle) const {
    return handle != 0 && Engine::HasCurrent() && Engine::Current().routines().IsRunning(handle);
}

void Component::RegisterMethod(std::string name, std::function<void()> method) {
    // Registering a name again replaces its operation, so a name occurs at most once and
    // CallMethod can stop at the first match.
    for (auto& entry : _methods) {
        if (entry.first == name) {
            entry.second = std::move(method);
            return;
        }
    }
    _methods.emplace_back(std::move(name), std::move(method));
}

bool Component::CallMethod(std::string_view name) {
    for (auto& entry : _methods) {
        if (entry.first == name) {
            auto method = entry.second;  // a copy: the method may re-register itself
            method();
            return true;
        }
    }
    Log::Error("Invoke: no operation named '" + std::string(name) + "'");
    return false;
}

void Component::Invoke(std::string_view name, float delaySeconds) {
    // The due time is absolute: at game time 12, a delay of 1.5 gives 13.5 and a delay of -3 gives
    // 12. The -1 stands for no repeat, and InvokeRepeating passes it too when its interval is not
    // positive.
    Engine::Current().invokes().Schedule(this, name, Time::time() + std::max(0.f, delaySeconds), -1);
}

void Component::InvokeRepeating(std::string_view name, float firstDelaySeconds, float everySeconds) {
    if (everySeconds <= 0) {
        Log::Warning("InvokeRepeating: '" + std::string(name) + "' needs a positive interval; called once");
    }
    Engine::Current().invokes().Schedule(this, name, Time::time() + std::max(0.f, firstDelaySeconds),
                                         everySeconds > 0 ? everySeconds : -1);
}

void Component::CancelInvoke(std::string_view name) { Engine::Current().invokes().Cancel(this, name); }

void Component::CancelInvoke() { Engine::Current().invokes().CancelAll(this); }

bool Component::IsInvoking(std::string_view name) const {
    return Engine::HasCurrent() && Engine::Current().invokes().IsInvoking(this, name);
}

}  // namespace engine
