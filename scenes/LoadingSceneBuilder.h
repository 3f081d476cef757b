/*
 * Declares the builder that fills a given scene with the splash.
 */
#pragma once

namespace engine {
class Scene;
}

namespace scenes {

void BuildLoadingScene(engine::Scene& scene);

}  // namespace scenes
