#pragma once
// The scenes of the game in build order: "Loading" (the splash, 0), "Home" (1), "Game" (2).
#include <string>

namespace engine {
class SceneManager;
}

namespace scenes {

void RegisterScenes(engine::SceneManager& scenes);
// The scene the app opens: the home screen, until the splash takes over start-up.
std::string StartSceneName();

}  // namespace scenes
