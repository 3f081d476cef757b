#pragma once
// Stepwise routines as C++20 coroutines. A routine is a member function returning Routine that
// co_awaits one of the waits below; start it with Component::StartCoroutine.
//
//   co_await WaitForSeconds(s);          game time: stands still while Time::timeScale() is 0
//   co_await WaitForSecondsRealtime(s);  real time, unaffected by the time scale
//   co_await NextFrame();                resumes in the routine phase of the next frame
//   co_await WaitForEndOfFrame();        resumes after this frame's render
//   co_await WaitUntil([&]{ ... });      checked in every routine phase, from the next frame on
//   co_await OtherRoutine();             runs a nested routine to its end (same owner)
//
// g++ 12 destroys a lambda captured by value twice when it is a temporary inside the co_await
// expression and its captures are not trivial: write `WaitUntil wait([copy] {...}); co_await wait;`
// in that case. Captures of `this` or of references are safe inline.
//
// Every wait lasts at least until the next frame, except WaitForEndOfFrame, which resumes in the
// current frame's end-of-frame phase when awaited before it.
#include <coroutine>
#include <functional>

#include "engine/Component.h"

namespace engine {

enum class WaitKind { None, GameTime, RealTime, NextFrame, EndOfFrame, Until, Child };

struct WaitState {
    WaitKind kind = WaitKind::None;
    double until = 0;     // Time::time() or Time::realtimeSinceStartup() deadline
    long long frame = 0;  // frame in which the wait began
    std::function<bool()> predicate;
    RoutineHandle child = 0;
};

class Routine {
public:
    struct promise_type {
        WaitState wait;
        RoutineHandle id = 0;        // set by the scheduler
        Component* owner = nullptr;  // set by the scheduler
        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle handle) : _handle(handle) {}
    Routine(Routine&& other) noexcept : _handle(std::exchange(other._handle, {})) {}
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    // Hands the coroutine frame over (to the scheduler).
    Handle Release() { return std::exchange(_handle, {}); }

    // co_await on a routine runs it as a child of the awaiting routine.
    struct ChildAwaiter {
        Handle child;
        bool await_ready() const noexcept { return !child; }
        bool await_suspend(Handle parent);
        void await_resume() const noexcept {}
    };
    ChildAwaiter operator co_await() && { return ChildAwaiter{Release()}; }

private:
    Handle _handle{};
};

struct WaitForSeconds {
    double seconds;
    explicit WaitForSeconds(double s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

struct WaitForSecondsRealtime {
    double seconds;
    explicit WaitForSecondsRealtime(double s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

struct WaitForEndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

struct WaitUntil {
    std::function<bool()> predicate;
    explicit WaitUntil(std::function<bool()> p) : predicate(std::move(p)) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h);
    void await_resume() const noexcept {}
};

}  // namespace engine
