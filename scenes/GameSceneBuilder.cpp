#include "scenes/GameSceneBuilder.h"

#include "engine/Node.h"
#include "engine/Scene.h"
#include "game/board/Grid.h"
#include "game/scoring/ComboController.h"
#include "game/state/GameManager.h"
#include "scenes/AdsBuilder.h"
#include "scenes/BoardBuilder.h"
#include "scenes/GameOverBuilder.h"
#include "scenes/LongLivedObjects.h"
#include "scenes/ProgressBuilder.h"
#include "scenes/RotationBuilder.h"
#include "scenes/SceneKit.h"
#include "scenes/ScoreBuilder.h"
#include "scenes/TutorialBuilder.h"
#include "scenes/art/Art.h"

namespace scenes {

void BuildGameScene(engine::Scene& scene) {
    AddLongLivedObjects(scene);
    scene.CreateRoot("GameManager")->AddComponent<tenfold::GameManager>();
    engine::Node* canvas = AddCanvas(scene.CreateRoot("Game"));
    SetScreenBackground(art::Palette::BACKGROUND);
    BuildNewBestSkin(canvas);
    BuildScoreLabels(canvas);
    BoardNodes board = BuildBoard(canvas);
    const RotationNodes rotation = BuildRotation(canvas, board);  // also aims the tutorial hand's rotateButton
    tenfold::ComboController* combo = BuildScoreEffects(canvas);
    if (board.grid != nullptr) board.grid->comboController = combo;
    // After the score (hears GetScore after it) and the board (its openings fly over it).
    BuildProgress(canvas,
                  rotation.keysCounter != nullptr ? rotation.keysCounter->GetChildWithName("KeyIcon") : nullptr);
    BuildGameSoundManager(canvas);
    BuildAds(canvas);
    BuildGameOver(canvas);
    BuildTutorial(canvas);                 // the hand draws over everything it points at
    BuildRotationOffer(canvas, rotation);  // a popup over the whole screen
}

}  // namespace scenes
