#include "cloud/CloudServices.h"

#include <exception>
#include <utility>

#include "engine/Log.h"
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
    engine::WorkerPool::Shared().Post([status, continuation = std::move(continuation)] {
        if (!continuation) return;
        try {
            continuation(status);
        } catch (const std::exception& ex) {
            engine::Log::Error(std::string("Cloud services check: continuation failed: ") + ex.what());
        } catch (...) {
            engine::Log::Error("Cloud services check: continuation failed");
        }
    });
}

}  // namespace cloud
