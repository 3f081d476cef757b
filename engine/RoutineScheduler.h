#pragma once
// Runs the stepwise routines of every component. Routines are resumed in the order they were
// started. A routine whose owner is destroyed or whose owner's node is deactivated is stopped;
// its coroutine frame is destroyed once it is not executing.
#include <cstddef>
#include <memory>
#include <vector>

#include "engine/Routine.h"

namespace engine {

class RoutineScheduler {
public:
    RoutineScheduler() = default;
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    // Registers the routine and runs it to its first wait. Returns its handle (0 when it was
    // empty); the handle stays valid (IsRunning false) after the routine ends.
    RoutineHandle Start(Component* owner, Routine routine);
    // Registers a nested routine of `parent` and runs it to its first wait.
    RoutineHandle StartChild(Routine::Handle parent, Routine::Handle child);
    void Stop(RoutineHandle handle);
    void StopAll(const Component* owner);
    bool IsRunning(RoutineHandle handle) const;
    std::size_t runningCount() const;

    void Step();            // routine phase
    void StepEndOfFrame();  // end-of-frame phase

private:
    struct Entry {
        RoutineHandle id = 0;
        Routine::Handle handle{};
        Component* owner = nullptr;
        std::shared_ptr<LifeToken> ownerToken;
        RoutineHandle parent = 0;
        bool stopped = false;
        bool running = false;
    };
    RoutineHandle Register(Component* owner, Routine::Handle handle, RoutineHandle parent);
    void Resume(std::size_t index);
    bool Ready(const Entry& entry) const;
    void StopTree(RoutineHandle id);
    void Compact();
    Entry* Find(RoutineHandle id);
    const Entry* Find(RoutineHandle id) const;

    std::vector<Entry> _entries;
    RoutineHandle _nextId = 1;
    int _depth = 0;  // > 0 while resuming; compaction waits until the outermost resume returns
};

}  // namespace engine
