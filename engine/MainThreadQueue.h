#pragma once
// Tasks posted from any thread and run on the main thread, in posting order, at the start of the
// next frame's event phase.
#include <functional>
#include <mutex>
#include <vector>

namespace engine {

class MainThreadQueue {
public:
    void Post(std::function<void()> task);
    // Runs every task posted before the call; tasks posted meanwhile wait for the next drain.
    void Drain();
    std::size_t pending() const;

private:
    mutable std::mutex _mutex;
    std::vector<std::function<void()>> _tasks;
    std::vector<std::function<void()>> _running;
};

}  // namespace engine
