#include "scenes/LongLivedObjects.h"

#include "engine/Node.h"
#include "engine/Scene.h"
#include "game/services/FCMManager.h"
#include "game/services/FireBaseInit.h"
#include "scenes/AdsBuilder.h"

namespace scenes {

void AddLongLivedObjects(engine::Scene& scene) {
    // Both move themselves to the persistent scene when they wake; a later scene's copies
    // remove themselves, so the cloud check runs once per start. The resume overlay does the same.
    scene.CreateRoot("FireBaseInit")->AddComponent<tenfold::FireBaseInit>();
    scene.CreateRoot("FCMManager")->AddComponent<tenfold::FCMManager>();
    BuildResumeOverlay(scene);
}

}  // namespace scenes
