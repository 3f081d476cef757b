#include "scenes/HomeSceneBuilder.h"

#include "engine/Node.h"
#include "engine/Scene.h"
#include "game/state/GameManager.h"
#include "scenes/AdsBuilder.h"
#include "scenes/LongLivedObjects.h"
#include "scenes/SceneKit.h"
#include "scenes/ScoreBuilder.h"
#include "scenes/art/Art.h"

namespace scenes {

void BuildHomeScene(engine::Scene& scene) {
    AddLongLivedObjects(scene);
    scene.CreateRoot("GameManager")->AddComponent<tenfold::GameManager>();
    engine::Node* canvas = AddCanvas(scene.CreateRoot("Home"));
    SetScreenBackground(art::Palette::BACKGROUND);
    AddLabel(canvas, "Title", "TENFOLD", 150, {0, 500, 0}, art::Palette::TEXT_LIGHT, true);
    BuildGameSoundManager(canvas);
    BuildAds(canvas);
}

}  // namespace scenes
