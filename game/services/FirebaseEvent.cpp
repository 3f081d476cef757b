/*
 * Starts the services that depend on the cloud check, remote configuration first and push
 * messaging second. The steps are independent: a missing manager costs a warning and the other
 * step still runs.
 */
#include "game/services/FirebaseEvent.h"

#include "engine/Log.h"
#include "game/services/FCMManager.h"

namespace tenfold {

std::function<void()> FirebaseEvent::initializeRemoteConfig;

void FirebaseEvent::FireInitSuccses() {
    engine::Log::Info("Firebase Init Succes");
    // Calling an empty std::function would throw, so the hook is tested first.
    if (initializeRemoteConfig) {
        // A copy: the call may clear the hook.
        const std::function<void()> start = initializeRemoteConfig;
        start();
    } else {
        engine::Log::Warning(
            "FirebaseEvent: no remote configuration manager is live; remote configuration not started");
    }
    if (FCMManager::instance != nullptr) {
        FCMManager::instance->InitializeFCM();
    } else {
        engine::Log::Warning("FirebaseEvent: no push messaging manager is live; push messaging not started");
    }
}

void FirebaseEvent::FireInitFailed() { engine::Log::Info("Firebase Init Failed"); }

}  // namespace tenfold
