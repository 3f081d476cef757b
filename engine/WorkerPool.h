#pragma once
// A small pool of worker threads for blocking I/O (cloud requests). Work runs off the main
// thread; results come back as a Task polled once per frame, or through the main-thread queue.
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <queue>
#include <thread>
#include <vector>

namespace engine {

// The result of work running elsewhere. IsCompleted and Result are read on the main thread.
template <class T>
class Task {
public:
    bool IsCompleted() const {
        std::lock_guard<std::mutex> lock(_state->mutex);
        return _state->value.has_value();
    }
    // Only valid once IsCompleted.
    T Result() const {
        std::lock_guard<std::mutex> lock(_state->mutex);
        return *_state->value;
    }
    void SetResult(T value) const {
        std::lock_guard<std::mutex> lock(_state->mutex);
        _state->value = std::move(value);
    }

private:
    struct State {
        mutable std::mutex mutex;
        std::optional<T> value;
    };
    std::shared_ptr<State> _state = std::make_shared<State>();
};

class WorkerPool {
public:
    explicit WorkerPool(int threads = 2);
    ~WorkerPool();  // finishes queued work, then joins
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

    void Post(std::function<void()> work);

    template <class T>
    Task<T> Run(std::function<T()> work) {
        Task<T> task;
        Post([task, work = std::move(work)] { task.SetResult(work()); });
        return task;
    }

    // The pool shared by the cloud clients.
    static WorkerPool& Shared();

private:
    void Loop();
    std::mutex _mutex;
    std::condition_variable _wake;
    std::queue<std::function<void()>> _work;
    bool _stopping = false;
    std::vector<std::thread> _threads;
};

}  // namespace engine
