#pragma once
// The built-in listeners of FireBaseInit's two events.
#include <functional>

namespace tenfold {

class FirebaseEvent {
public:
    // Logs, then starts remote configuration and push messaging. Both return at once when the
    // services are not ready.
    static void FireInitSuccses();
    static void FireInitFailed();

    // How FireInitSuccses reaches the remote-configuration manager: the live
    // FirebaseRemoteConfigManager sets this to call its InitializeFirebaseRemoteConfig and clears
    // it when it goes away. Empty while no such manager exists; the start is then skipped with a
    // log line.
    static std::function<void()> initializeRemoteConfig;
};

}  // namespace tenfold
