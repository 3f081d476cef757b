#pragma once
// Hands the engine's pause reports (window minimised and restored, the scripts' pause and
// resume) to the installed ad network as its app-state notification, which the game's listeners
// hear from there. Lives on a root of the persistent scene.
#include "engine/Component.h"

namespace app {

class AppStateReporter : public engine::Component {
public:
    void OnApplicationPause(bool paused) override;
};

}  // namespace app
