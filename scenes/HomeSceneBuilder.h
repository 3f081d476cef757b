/*
 * Declares the one entry point that fills a given scene with the home screen.
 */
#pragma once

namespace engine {
class Scene;
}

namespace scenes {

void BuildHomeScene(engine::Scene& scene);

}  // namespace scenes
