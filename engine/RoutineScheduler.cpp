/*
 * Keeps started coroutines in a list and resumes them when the wait stored in their promise is
 * over. Start and StartChild add an entry and run it at once to its first co_await, where the
 * awaiter's await_suspend writes a WaitState that Step or StepEndOfFrame tests in a later pass.
 * Stopping a routine only sets a flag. Compact frees the frames once _depth is back to 0, because
 * resumed code may start or stop routines while the entries are being walked.
 */
#include "engine/RoutineScheduler.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Time.h"

namespace engine {

// An entry still in the list owns its frame, since Compact removes entries before it destroys
// their handles.
RoutineScheduler::~RoutineScheduler() {
    for (auto& e : _entries) {
        if (e.handle) e.handle.destroy();
    }
}

RoutineHandle RoutineScheduler::Register(Component* owner, Routine::Handle handle, RoutineHandle parent) {
    Entry entry;
    // Ids count up from 1, which leaves 0 free to mean "no routine" and "no parent".
    entry.id = _nextId++;
    entry.handle = handle;
    entry.owner = owner;
    // The shared token lets Step notice a destroyed owner without touching the owner pointer. A
    // null owner leaves the token null, and Step stops such a routine as well.
    entry.ownerToken = owner != nullptr ? owner->lifeToken() : nullptr;
    entry.parent = parent;
    handle.promise().id = entry.id;
    handle.promise().owner = owner;
    _entries.push_back(std::move(entry));
    return _entries.back().id;
}

RoutineHandle RoutineScheduler::Start(Component* owner, Routine routine) {
    Routine::Handle handle = routine.Release();
    if (!handle) return 0;
    RoutineHandle id = Register(owner, handle, 0);
    Resume(_entries.size() - 1);
    return id;
}

RoutineHandle RoutineScheduler::StartChild(Routine::Handle parent, Routine::Handle child) {
    RoutineHandle id = Register(parent.promise().owner, child, parent.promise().id);
    Resume(_entries.size() - 1);
    return id;
}

// Gives null for 0 and for routines already compacted away. The pointer is good only until
// _entries grows or is compacted.
RoutineScheduler::Entry* RoutineScheduler::Find(RoutineHandle id) {
    for (auto& e : _entries) {
        if (e.id == id) return &e;
    }
    return nullptr;
}

const RoutineScheduler::Entry* RoutineScheduler::Find(RoutineHandle id) const {
    for (const auto& e : _entries) {
        if (e.id == id) return &e;
    }
    return nullptr;
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
    const Entry* e = Find(handle);
    return e != nullptr && !e->stopped && e->handle && !e->handle.done();
}

std::size_t RoutineScheduler::runningCount() const {
    return static_cast<std::size_t>(
        std::count_if(_entries.begin(), _entries.end(), [](const Entry& e) { return !e.stopped; }));
}

// Flags the routine and everything nested below it, but not its parent. If 1 awaits 2 and 2 awaits
// 3, stopping 2 flags 2 and 3; routine 1 then finds its child no longer running and goes on in the
// next Step.
void RoutineScheduler::StopTree(RoutineHandle id) {
    Entry* e = Find(id);
    if (e == nullptr || e->stopped) return;
    e->stopped = true;
    for (std::size_t i = 0; i < _entries.size(); ++i) {
        if (_entries[i].parent == id) StopTree(_entries[i].id);
    }
}

void RoutineScheduler::Stop(RoutineHandle handle) {
    StopTree(handle);
    Compact();
}

// Needs no walk down the tree, because StartChild registers a nested routine under its parent's
// owner.
void RoutineScheduler::StopAll(const Component* owner) {
    bool any = false;
    for (auto& e : _entries) {
        if (e.owner == owner && !e.stopped) {
            e.stopped = true;
            any = true;
        }
    }
    if (any) Compact();
}

void RoutineScheduler::Resume(std::size_t index) {
    // Handle and id are copied out because the routine may start others, and a reallocation of the
    // vector would invalidate references to the entry.
    Routine::Handle handle = _entries[index].handle;
    RoutineHandle id = _entries[index].id;
    _entries[index].running = true;
    handle.promise().wait = WaitState{};
    Engine::NoteSceneChanged();
    ++_depth;
    handle.resume();
    --_depth;
    // The vector may have grown while the routine ran; look the entry up again.
    Entry* e = Find(id);
    if (e == nullptr) return;
    e->running = false;
    // A parent whose running flag is set is still inside StartChild, so it is not resumed here;
    // ChildAwaiter::await_suspend lets it carry on instead.
    if (handle.done()) {
        e->stopped = true;
        // A parent waiting on this routine goes on in the same phase.
        if (Entry* parent = Find(e->parent); parent != nullptr && !parent->stopped && !parent->running &&
                                             parent->handle.promise().wait.kind == WaitKind::Child &&
                                             parent->handle.promise().wait.child == id) {
            Resume(static_cast<std::size_t>(parent - _entries.data()));
        }
    }
    if (_depth == 0) Compact();
}

bool RoutineScheduler::Ready(const Entry& e) const {
    const TimeState& t = Engine::Current().time();
    const WaitState& w = e.handle.promise().wait;
    bool nextFrame = t.frameCount > w.frame;
    switch (w.kind) {
        // With a wait of 0.5 begun at time 2.0, until is 2.5, and a clock at 2.4999995 already
        // counts as there. The frame test makes even a wait of 0 seconds last until the next
        // frame.
        case WaitKind::GameTime: return nextFrame && t.time + TIME_EPSILON >= w.until;
        case WaitKind::RealTime: return nextFrame && t.realtimeSinceStartup + TIME_EPSILON >= w.until;
        case WaitKind::NextFrame: return nextFrame;
        case WaitKind::Until: return nextFrame && (!w.predicate || w.predicate());
        case WaitKind::Child: return !IsRunning(w.child);
        // End-of-frame waits are resumed by StepEndOfFrame alone, so the routine phase must not
        // pick them up.
        case WaitKind::EndOfFrame:
        case WaitKind::None: return false;
    }
    return false;
}

void RoutineScheduler::Step() {
    // Routines started during this pass ran already; they are not visited again this frame.
    std::size_t count = _entries.size();
    ++_depth;  // no compaction while indices are in use
    for (std::size_t i = 0; i < count && i < _entries.size(); ++i) {
        Entry& e = _entries[i];
        if (e.stopped || e.running) continue;
        if (!e.ownerToken || !e.ownerToken->alive) {
            e.stopped = true;
            continue;
        }
        // Resume can reallocate _entries, so e must not be used after this call.
        if (Ready(e)) Resume(i);
    }
    --_depth;
    Compact();
}

void RoutineScheduler::StepEndOfFrame() {
    std::size_t count = _entries.size();
    ++_depth;
    for (std::size_t i = 0; i < count && i < _entries.size(); ++i) {
        Entry& e = _entries[i];
        if (e.stopped || e.running || !e.ownerToken || !e.ownerToken->alive) continue;
        if (e.handle.promise().wait.kind == WaitKind::EndOfFrame) Resume(i);
    }
    --_depth;
    Compact();
}

void RoutineScheduler::Compact() {
    if (_depth > 0) return;
    // Destroying a frame runs destructors of its locals, which may stop other routines; collect first.
    std::vector<Routine::Handle> dead;
    std::erase_if(_entries, [&dead](Entry& e) {
        // Destroying a coroutine that is not suspended is undefined behaviour, so a stopped
        // routine that is still executing keeps its entry for a later pass.
        if (!e.stopped || e.running) return false;
        dead.push_back(e.handle);
        return true;
    });
    for (auto h : dead) {
        if (h) h.destroy();
    }
}

// --- Routine and its waits ---

void Routine::promise_type::unhandled_exception() {
    // Rethrows to learn the type, then swallows the exception. The coroutine thus reaches its
    // final suspend point, Resume sees it as done, and a waiting parent goes on as after a normal
    // end.
    try {
        throw;
    } catch (const std::exception& ex) {
        Log::Error(std::string("Routine stopped by an exception: ") + ex.what());
    } catch (...) {
        Log::Error("Routine stopped by an unknown exception");
    }
}

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (_handle) _handle.destroy();
        _handle = std::exchange(other._handle, {});
    }
    return *this;
}

// Frees only a routine that was never handed over; after Release the handle is empty and the
// scheduler owns the frame.
Routine::~Routine() {
    if (_handle) _handle.destroy();
}

namespace {
WaitState MakeWait(WaitKind kind) {
    WaitState w;
    w.kind = kind;
    // Ready compares this stamp with the current frame to hold most waits back until a later one.
    w.frame = Engine::Current().time().frameCount;
    return w;
}
}  // namespace

bool Routine::ChildAwaiter::await_suspend(Handle parent) {
    RoutineScheduler& scheduler = Engine::Current().routines();
    parent.promise().wait = MakeWait(WaitKind::Child);
    RoutineHandle id = scheduler.StartChild(parent, child);
    // The scheduler owns the child's frame from here on.
    child = {};
    if (!scheduler.IsRunning(id)) {
        parent.promise().wait = WaitState{};
        return false;  // the child finished without waiting: carry on at once
    }
    parent.promise().wait.kind = WaitKind::Child;
    // The id is known only after StartChild returns; Ready and Resume use it to match the parent
    // with its child.
    parent.promise().wait.child = id;
    return true;
}

void WaitForSeconds::await_suspend(Routine::Handle h) const {
    WaitState w = MakeWait(WaitKind::GameTime);
    w.until = Engine::Current().time().time + seconds;
    h.promise().wait = std::move(w);
}

void WaitForSecondsRealtime::await_suspend(Routine::Handle h) const {
    WaitState w = MakeWait(WaitKind::RealTime);
    w.until = Engine::Current().time().realtimeSinceStartup + seconds;
    h.promise().wait = std::move(w);
}

void NextFrame::await_suspend(Routine::Handle h) const { h.promise().wait = MakeWait(WaitKind::NextFrame); }

void WaitForEndOfFrame::await_suspend(Routine::Handle h) const { h.promise().wait = MakeWait(WaitKind::EndOfFrame); }

void WaitUntil::await_suspend(Routine::Handle h) {
    WaitState w = MakeWait(WaitKind::Until);
    // Moved into the promise, where Ready calls it on each check; an empty predicate counts as
    // fulfilled.
    w.predicate = std::move(predicate);
    h.promise().wait = std::move(w);
}

}  // namespace engine
