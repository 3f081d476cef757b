#pragma once
// The tutorial's pictures: the pointing hand and the start message. The board and the tray decide
// when and where (Grid, ShapeStorage); this component only shows what the hub asks for.
//
//   OnShowHand(start, end)  hand at start, its world position tweened to end over HAND_MOVE_SECONDS
//                           (linear), restarting from start without end
//   OnPunchHand(position)   hand at position, its scale tweened to HAND_PUNCH_SCALE over
//                           HAND_PUNCH_SECONDS (OutBack), restarting from full size without end
//   OnHideHand()            the kept tween stopped, scale back to 1, hand hidden
//   OnShowLetsStart()       message shown at scale 0.01, then grown to 1 (InOutBack) while it fades
//                           in to full opacity, both over LETS_START_SECONDS
//   OnHideLetsStart()       message hidden
//
// The hand node's origin is the fingertip, so `position` is what the finger touches. At most one
// hand tween runs: a new hint replaces the one on screen (scale reset first, so a move never
// starts from a half-pressed hand). Times are game time.
//
// Subscribes the five events while enabled; put it on a node that stays active, with `hand` and
// `letsStart` hidden in the scene until asked for.
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/tween/Tween.h"

namespace engine {
class Node;
}

namespace tenfold {

class TutorialController : public engine::Component {
public:
    static constexpr float HAND_MOVE_SECONDS = 1.5f;
    static constexpr float HAND_PUNCH_SCALE = 0.8f;
    static constexpr float HAND_PUNCH_SECONDS = 1;
    static constexpr float LETS_START_SECONDS = 1.5f;
    static constexpr float LETS_START_FROM_SCALE = 0.01f;

    // Set by the scene.
    engine::Ref<engine::Node> letsStart;
    engine::Ref<engine::Node> hand;

    void OnShowHand(engine::Vec3 startPositon, engine::Vec3 endPosition);
    void OnPunchHand(engine::Vec3 position);
    void OnHideHand();
    void OnShowLetsStart();
    void OnHideLetsStart();

    void OnEnable() override;
    void OnDisable() override;

private:
    // Stops the kept tween and shows the hand at full size at `position`; false without a hand.
    bool PlaceHand(engine::Vec3 position);

    engine::Tween _tween;
};

}  // namespace tenfold
