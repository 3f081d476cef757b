/*
 * Translates engine pause flags into ad network app states.
 */
#include "app/AppStateReporter.h"

#include "adnet/AdNetwork.h"

namespace app {

void AppStateReporter::OnApplicationPause(bool paused) {
    // The network is looked up per call, never cached.
    adnet::AdNetwork::Current().NotifyAppState(paused ? adnet::AppState::Background : adnet::AppState::Foreground);
}

}  // namespace app
