#pragma once
// The app's choice of ad network: the simulated one, tuned by the `ads.*` settings (read once,
// here), with the engine's pause reports delivered to it as app-state notifications.
namespace engine {
class Engine;
}

namespace app {

// Call once the settings are loaded and the engine exists, before the first scene starts.
void InstallAdNetwork(engine::Engine& engine);
// Puts the no-fill stand-in back while the engine still runs, so the network's overlay goes with
// the engine and nothing of it outlives the run.
void UninstallAdNetwork();

}  // namespace app
