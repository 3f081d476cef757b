#pragma once
// The readiness check of the cloud services: can remote configuration, analytics, push messaging
// and the document store run here? The stand-in answers "available" unless the setting
// "cloud.available" is false. It answers later, never inside the call, like a real dependency
// check, so callers are written for the real thing; but it answers at a fixed point of the frame
// loop, so two runs with the same seed and clock see the answer in the same frame.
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

    // Starts the check and returns at once; the continuation runs exactly once, later. The
    // configuration is read here, on the calling thread. An exception thrown by the continuation
    // is logged and dropped.
    //
    // Where it runs: while an engine is running, the stand-in delivers through the engine's
    // main-thread queue, at the start of the next frame's event phase. With no engine there is no
    // frame to wait for and it runs on a worker thread of engine::WorkerPool::Shared(). A real
    // check may answer on any thread after any number of frames, so a continuation must still
    // only touch thread-safe state (atomics, the log) or hand its work to the main thread.
    static void CheckAndFixDependenciesAsync(Continuation continuation);
};

}  // namespace cloud
