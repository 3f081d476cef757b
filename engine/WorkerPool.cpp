/*
 * Runs posted functions on a fixed set of threads that share one queue under one mutex. Post adds
 * work and wakes one thread; the destructor raises the stop flag, wakes them all and joins them
 * once the queue is drained.
 */
#include "engine/WorkerPool.h"

#include "engine/Log.h"

namespace engine {

WorkerPool::WorkerPool(int threads) {
    for (int i = 0; i < threads; ++i) _threads.emplace_back([this] { Loop(); });
}

WorkerPool::~WorkerPool() {
    {
        // Set under the mutex, so a worker cannot miss it between testing the condition and going
        // to sleep.
        std::lock_guard<std::mutex> lock(_mutex);
        _stopping = true;
    }
    _wake.notify_all();
    for (auto& t : _threads) t.join();
}

void WorkerPool::Post(std::function<void()> work) {
    {
        std::lock_guard<std::mutex> lock(_mutex);
        _work.push(std::move(work));
    }
    _wake.notify_one();
}

void WorkerPool::Loop() {
    for (;;) {
        std::function<void()> work;
        {
            std::unique_lock<std::mutex> lock(_mutex);
            _wake.wait(lock, [this] { return _stopping || !_work.empty(); });
            // Tested after the wait, so a stopping pool leaves only when no work remains.
            if (_work.empty()) return;
            work = std::move(_work.front());
            _work.pop();
        }
        // An exception that escaped a thread's function would terminate the process.
        try {
            work();
        } catch (const std::exception& ex) {
            Log::Error(std::string("Worker task failed: ") + ex.what());
        } catch (...) {
            Log::Error("Worker task failed");
        }
    }
}

WorkerPool& WorkerPool::Shared() {
    static WorkerPool pool(2);
    return pool;
}

}  // namespace engine
