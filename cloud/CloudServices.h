#pragma once
// The readiness check of the cloud services: can remote configuration, analytics, push messaging
// and the document store run here? The stand-in answers "available" unless the setting
// "cloud.available" is false, but it answers asynchronously, from a worker thread, like a real
// dependency check, so callers are written for the real thing.
#include <functional>
#include <string>

namespace cloud {

enum class DependencyStatus {
    Available = 0,
    Disabled,  // turned off by configuration
    Unavailable,
};

std::string DependencyStatusName(DependencyStatus status);

class CloudServices {
public:
    using Continuation = std::function<void(DependencyStatus)>;

    // Starts the check and returns at once. The continuation runs exactly once, on a worker thread
    // of engine::WorkerPool::Shared(), so it must only touch thread-safe state (atomics, the log)
    // or hand its work to the main thread. The configuration is read here, on the calling thread.
    // An exception thrown by the continuation is logged and dropped.
    static void CheckAndFixDependenciesAsync(Continuation continuation);
};

}  // namespace cloud
