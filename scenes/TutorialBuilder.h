#pragma once
// Builds the tutorial's pictures: the pointing hand and the start message, with the component
// that shows them (TutorialController). Call it after everything else on the game canvas, so the
// hand draws over the board, the tray and the rotate button it points at. Nothing here takes
// touches: the hand may rest on a piece while the player drags it.
//
// The hand node's origin is the tip of the index finger. The hand reaches down to it from above,
// so it stays on screen when it points at the controls along the bottom edge.
#include "engine/Math.h"
#include "scenes/GameLayout.h"

namespace engine {
class Node;
}

namespace tenfold {
class TutorialController;
}

namespace scenes {

struct TutorialLayout {
    static constexpr float HAND_SIZE = 190;
    // Over the board's centre, where the step-5 board leaves its free cross.
    static constexpr engine::Vec3 LETS_START_POSITION{GameLayout::BOARD.x, GameLayout::BOARD.y, 0};
    static constexpr engine::Vec2 LETS_START_PANEL{820, 230};
};

tenfold::TutorialController* BuildTutorial(engine::Node* canvas);

}  // namespace scenes
