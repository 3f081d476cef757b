#include "scenes/HomeSceneBuilder.h"

#include "engine/Node.h"
#include "engine/Scene.h"
#include "game/state/GameManager.h"
#include "scenes/LongLivedObjects.h"
#include "scenes/ScoreBuilder.h"
#include "scenes/SceneKit.h"
#include "scenes/Theme.h"

namespace scenes {

void BuildHomeScene(engine::Scene& scene) {
    AddLongLivedObjects(scene);
    scene.CreateRoot("GameManager")->AddComponent<tenfold::GameManager>();
    engine::Node* canvas = AddCanvas(scene.CreateRoot("Home"));
    AddRect(canvas, "Background", {1080, 1920}, {}, Theme::kBackground);
    AddLabel(canvas, "Title", "TENFOLD", 150, {0, 500, 0}, Theme::kTitle, true);
    BuildGameSoundManager(canvas);
}

}  // namespace scenes
