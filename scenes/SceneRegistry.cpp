/*
 * Ties three scene names to their builder functions and names the one to open first, which must
 * match a registered string exactly.
 */
#include "scenes/SceneRegistry.h"

#include "engine/SceneManager.h"
#include "scenes/GameSceneBuilder.h"
#include "scenes/HomeSceneBuilder.h"
#include "scenes/LoadingSceneBuilder.h"

namespace scenes {

void RegisterScenes(engine::SceneManager& scenes) {
    scenes.Register("Loading", BuildLoadingScene);
    scenes.Register("Home", BuildHomeScene);
    scenes.Register("Game", BuildGameScene);
}

std::string StartSceneName() { return "Home"; }

}  // namespace scenes
