/*
 * Declares the single call that fills a scene with the game screen.
 */
#pragma once

namespace engine {
class Scene;
}

namespace scenes {

void BuildGameScene(engine::Scene& scene);

}  // namespace scenes
