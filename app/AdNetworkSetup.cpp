#include "app/AdNetworkSetup.h"

#include <memory>

#include "adnet/AdNetwork.h"
#include "adnet/SimulatedAdNetwork.h"
#include "app/AppStateReporter.h"
#include "engine/Engine.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"

namespace app {

void InstallAdNetwork(engine::Engine& engine) {
    adnet::AdNetwork::Install(std::make_shared<adnet::SimulatedAdNetwork>());
    engine.scenes().persistentScene().CreateRoot("AppStateReporter")->AddComponent<AppStateReporter>();
}

void UninstallAdNetwork() { adnet::AdNetwork::Install(nullptr); }

}  // namespace app
