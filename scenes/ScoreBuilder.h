#pragma once
// Builds the scoring part of the game screen and the sound player. Each function hangs its nodes
// under the given parent (the game canvas: 1080 x 1920 units, origin centre, y up); call them in
// draw order:
//   BuildNewBestSkin      right after the background: the new-best halo behind everything
//   BuildScoreLabels      the score and the best score in the top bar (GameLayout)
//   BuildScoreEffects     after the board: combo banner and bonus, floating points, new-best banner
//   BuildGameSoundManager anywhere: the sound player with one audio source per sound name
#include "engine/Math.h"
#include "scenes/GameLayout.h"

namespace engine {
class Node;
}

namespace tenfold {
class ComboController;
}

namespace scenes {

struct ScoreLayout {
    static constexpr engine::Vec3 SCORE{GameLayout::SCORE.x, GameLayout::SCORE.y, 0};
    // Its digits stay clear of the level bar's band below and the top bar above.
    static constexpr float SCORE_FONT = 110;
    static constexpr engine::Vec3 BEST_SCORE{GameLayout::BEST_SCORE.x, GameLayout::BEST_SCORE.y, 0};
    static constexpr engine::Vec2 BEST_SCORE_PILL{300, 84};
    static constexpr float BEST_SCORE_FONT = 52;
    // The combo controller sits 40 units below the board's centre, so its bonus text ("+20")
    // starts 300 units below it; the banner (in the controller's space) rests just above that,
    // over the lower half of the board.
    static constexpr engine::Vec3 COMBO_CONTROLLER{0, GameLayout::BOARD.y - 40, 0};
    static constexpr engine::Vec3 COMBO_BANNER{0, -140, 0};
    static constexpr engine::Vec2 COMBO_RIBBON{520, 140};
    static constexpr engine::Vec3 NEW_BEST_BANNER{0, GameLayout::BOARD.y + 220, 0};
    static constexpr engine::Vec2 NEW_BEST_RIBBON{640, 170};
    static constexpr float FIREWORK_RADIUS = 330;
    // The halo behind the score while the game holds the best score.
    static constexpr engine::Vec3 NEW_BEST_SKIN{0, GameLayout::SCORE.y + 40, 0};
    static constexpr engine::Vec2 NEW_BEST_SKIN_SIZE{1400, 760};
};

engine::Node* BuildNewBestSkin(engine::Node* parent);
void BuildScoreLabels(engine::Node* parent);
// Returns the combo controller, which the board calls once per line-clearing drop.
tenfold::ComboController* BuildScoreEffects(engine::Node* parent);
engine::Node* BuildGameSoundManager(engine::Node* parent);

}  // namespace scenes
