/*
 * Runs posted tasks in posting order on the thread that calls Drain.
 */
#include "engine/MainThreadQueue.h"

#include "engine/Engine.h"

namespace engine {

void MainThreadQueue::Post(std::function<void()> task) {
    std::lock_guard<std::mutex> lock(_mutex);
    _tasks.push_back(std::move(task));
}

void MainThreadQueue::Drain() {
    {
        std::lock_guard<std::mutex> lock(_mutex);
        if (_tasks.empty()) return;
        // Tasks run outside the lock, so one may call Post without deadlocking; its task waits for
        // the next Drain.
        _running.swap(_tasks);
    }
    Engine::NoteSceneChanged();
    for (auto& task : _running) task();
    _running.clear();
}

std::size_t MainThreadQueue::pending() const {
    std::lock_guard<std::mutex> lock(_mutex);
    return _tasks.size();
}

}  // namespace engine
