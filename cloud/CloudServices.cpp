#include "cloud/CloudServices.h"

#include <exception>
#include <utility>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/MainThreadQueue.h"
#include "engine/Settings.h"
#include "engine/WorkerPool.h"

namespace cloud {

std::string DependencyStatusName(DependencyStatus status) {
    switch (status) {
        case DependencyStatus::Available: return "Available";
        case DependencyStatus::Disabled: return "Disabled";
        case DependencyStatus::Unavailable: return "Unavailable";
    }
    return "Unavailable";
}

void CloudServices::CheckAndFixDependenciesAsync(Continuation continuation) {
    const DependencyStatus status =
        engine::Settings::GetBool("cloud.available", true) ? DependencyStatus::Available : DependencyStatus::Disabled;
    auto answer = [status, continuation = std::move(continuation)] {
        if (!continuation) return;
        try {
            continuation(status);
        } catch (const std::exception& ex) {
            engine::Log::Error(std::string("Cloud services check: continuation failed: ") + ex.what());
        } catch (...) {
            engine::Log::Error("Cloud services check: continuation failed");
        }
    };
    // The queue is drained once per frame and runs what was posted before the drain began, so the
    // answer comes in the frame after the call whatever the machine's load. A worker thread here
    // would race the rest of the caller's frame, and what that frame does with or without the
    // answer would change from run to run.
    if (engine::Engine::HasCurrent()) {
        engine::Engine::Current().mainThread().Post(std::move(answer));
    } else {
        engine::WorkerPool::Shared().Post(std::move(answer));
    }
}

}  // namespace cloud
