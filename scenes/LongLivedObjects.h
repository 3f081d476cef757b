#pragma once
// The service objects that outlive scene loads (cloud start-up, push messages). Every scene that
// can be the first one adds them; the copies a later scene makes remove themselves.

namespace engine {
class Scene;
}

namespace scenes {

void AddLongLivedObjects(engine::Scene& scene);

}  // namespace scenes
