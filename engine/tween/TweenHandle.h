#pragma once
// The common part of the tween handles (Tween, Sequence). A handle is a weak reference to a
// record in the engine's TweenManager: copying it is cheap, and every call on a handle whose
// tween has completed, been killed or been recycled is a safe no-op (IsActive() is false).
// Setters return the handle so calls chain; configure a tween before its first frame (start
// values, relative mode and sequence placement are fixed once it starts).
#include <cstdint>
#include <functional>
#include <utility>

#include "engine/Ref.h"

namespace engine {

class TweenManager;
struct TweenCore;

class TweenHandleBase {
public:
    // True from creation until the tween completes or is killed, including its delay. A member
    // of a sequence is inactive between completing and the sequence's next loop.
    bool IsActive() const;
    // Stops the tween. complete = false leaves the value where it is and runs no callback;
    // complete = true first jumps to the end (running OnStart if it had not begun, and
    // OnComplete). An endless tween completes at the end value of one loop. Killing a sequence
    // kills its members; killing a member removes it from its sequence, which plays on.
    void Kill(bool complete = false);

protected:
    TweenHandleBase() = default;
    TweenHandleBase(TweenManager& manager, const TweenCore& core);

    TweenCore* Core() const;  // null unless active
    void DoSetDelay(float seconds);
    void DoSetUpdate(bool realTime);
    void DoSetId(const void* id);
    void DoSetLink(Object* link);
    void DoOnStart(std::function<void()> fn);
    void DoOnUpdate(std::function<void()> fn);
    void DoOnComplete(std::function<void()> fn);

    Ref<TweenManager> _manager;
    std::uint32_t _slot = 0;
    std::uint32_t _generation = 0;

    friend class TweenManager;
    friend class Sequence;
};

template <class Self>
class TweenHandle : public TweenHandleBase {
public:
    // Seconds of waiting before the tween starts (played once, not per loop).
    Self& SetDelay(float seconds) {
        DoSetDelay(seconds);
        return self();
    }
    // true: advances by unscaled real time (ignores the time scale). Default: game time. Members
    // of a sequence follow their sequence's clock.
    Self& SetUpdate(bool realTime) {
        DoSetUpdate(realTime);
        return self();
    }
    // A key for Tweens::IsTweening / Tweens::Kill besides the target (a component's `this`, say).
    Self& SetId(const void* id) {
        DoSetId(id);
        return self();
    }
    // The tween dies quietly (no callbacks) once this object is destroyed.
    Self& SetLink(Object* link) {
        DoSetLink(link);
        return self();
    }
    // Runs when the tween begins after its delay, before its first value is applied (so it may
    // set the value the tween starts from). Once per tween; once per loop of an enclosing sequence.
    Self& OnStart(std::function<void()> fn) {
        DoOnStart(std::move(fn));
        return self();
    }
    // Runs after each frame's value has been applied.
    Self& OnUpdate(std::function<void()> fn) {
        DoOnUpdate(std::move(fn));
        return self();
    }
    // Runs once, after the end value has been applied; never on Kill(false) or a dead target.
    Self& OnComplete(std::function<void()> fn) {
        DoOnComplete(std::move(fn));
        return self();
    }

protected:
    TweenHandle() = default;
    TweenHandle(TweenManager& manager, const TweenCore& core) : TweenHandleBase(manager, core) {}

private:
    Self& self() { return static_cast<Self&>(*this); }
};

}  // namespace engine
