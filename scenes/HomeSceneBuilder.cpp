#include "scenes/HomeSceneBuilder.h"

#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/ui/Text.h"
#include "game/rotation/KeyHandler.h"
#include "game/state/GameManager.h"
#include "scenes/AdsBuilder.h"
#include "scenes/CheckinBuilder.h"
#include "scenes/HomeProgressBuilder.h"
#include "scenes/LongLivedObjects.h"
#include "scenes/RotationBuilder.h"
#include "scenes/SceneKit.h"
#include "scenes/ScoreBuilder.h"
#include "scenes/ShellBuilder.h"
#include "scenes/art/Art.h"

namespace scenes {

// The home screen, one builder per area, top to bottom; each leaves the others' areas free.
void BuildHomeScene(engine::Scene& scene) {
    AddLongLivedObjects(scene);
    scene.CreateRoot("GameManager")->AddComponent<tenfold::GameManager>();
    engine::Node* canvas = AddCanvas(scene.CreateRoot("Home"));
    SetScreenBackground(art::Palette::BACKGROUND);
    // The top bar's key count is the scene's one KeyHandler: it also turns OnAddKey into keys.
    if (engine::Text* keys = BuildHomeTopBar(canvas)) {
        keys->node()->AddComponent<tenfold::KeyHandler>()->keyUI = keys;
    }
    BuildHomeTitle(canvas);
    BuildHomePlayButton(canvas);
    // The check-in button before the key case: the case's opening, drawn later on this canvas,
    // dims it and takes its touches. The check-in popup has its own root, above the whole canvas.
    BuildCheckin(canvas);
    BuildHomeKeyCase(canvas);
    BuildGameSoundManager(canvas);
    BuildAds(canvas);
    // Last, on a root of its own: a check-in claim's "+N" keys rise over the calendar's popup.
    BuildRewardFlyIns(AddCanvas(scene.CreateRoot("HomeFlyIns")), HomeLayout::KEY_FLY_IN, HomeLayout::ROTATE_FLY_IN);
}

}  // namespace scenes
