#pragma once
// The scenes of the game in build order, registered with the engine's scene manager.
namespace engine {
class SceneManager;
}

namespace scenes {

// The app opens the scene at build position 0.
void RegisterScenes(engine::SceneManager& scenes);

}  // namespace scenes
