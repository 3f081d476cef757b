/*
 * Turns hub events into tweens on two scene nodes. The two hand hints both go through PlaceHand,
 * which clears the previous hint before the new endless tween is stored in _tween. The start
 * message keeps no handle: its sequence carries the message node as its id and is found again
 * through that. A node the scene has not set makes its handlers do nothing to the screen.
 */
#include "game/board/TutorialController.h"

#include "engine/Node.h"
#include "engine/tween/Tweens.h"
#include "game/state/GameEvents.h"

namespace tenfold {

void TutorialController::OnEnable() {
    GameEvents::OnShowHand.Subscribe(this, &TutorialController::OnShowHand);
    GameEvents::OnPunchHand.Subscribe(this, &TutorialController::OnPunchHand);
    GameEvents::OnHideHand.Subscribe(this, &TutorialController::OnHideHand);
    GameEvents::OnShowLetsStart.Subscribe(this, &TutorialController::OnShowLetsStart);
    GameEvents::OnHideLetsStart.Subscribe(this, &TutorialController::OnHideLetsStart);
}

void TutorialController::OnDisable() {
    GameEvents::OnShowHand.Unsubscribe(this, &TutorialController::OnShowHand);
    GameEvents::OnPunchHand.Unsubscribe(this, &TutorialController::OnPunchHand);
    GameEvents::OnHideHand.Unsubscribe(this, &TutorialController::OnHideHand);
    GameEvents::OnShowLetsStart.Unsubscribe(this, &TutorialController::OnShowLetsStart);
    GameEvents::OnHideLetsStart.Unsubscribe(this, &TutorialController::OnHideLetsStart);
}

bool TutorialController::PlaceHand(engine::Vec3 position) {
    // Must come before the resets below, or the old endless tween could go on writing position or
    // scale over them.
    _tween.Kill();
    if (!hand) return false;
    hand->SetLocalScale(engine::Vec3::One());
    hand->SetPosition(position);
    hand->SetActive(true);
    return true;
}

void TutorialController::OnShowHand(engine::Vec3 startPositon, engine::Vec3 endPosition) {
    if (!PlaceHand(startPositon)) return;
    _tween = engine::Tweens::Move(hand.get(), endPosition, HAND_MOVE_SECONDS)
                 .SetEase(engine::Ease::Linear)
                 .SetLoops(-1, engine::LoopType::Restart);
}

void TutorialController::OnPunchHand(engine::Vec3 position) {
    if (!PlaceHand(position)) return;
    _tween = engine::Tweens::Scale(hand.get(), HAND_PUNCH_SCALE, HAND_PUNCH_SECONDS)
                 .SetEase(engine::Ease::OutBack)
                 .SetLoops(-1, engine::LoopType::Restart);
}

void TutorialController::OnHideHand() {
    // The tween loops without end, so nothing but a kill stops it; it is stopped even when the
    // hand node is gone.
    _tween.Kill();
    if (!hand) return;
    hand->SetLocalScale(engine::Vec3::One());
    hand->SetActive(false);
}

void TutorialController::OnShowLetsStart() {
    if (!letsStart) return;
    engine::Node* message = letsStart.get();
    // Ends a sequence still running from an earlier request, found by the id set below, so that
    // two never drive the same node.
    engine::Tweens::Kill(message);
    // Both tweens are joined, so fade and growth run side by side and the whole takes 1.5 s, not
    // 3.
    engine::Tweens::Sequence()
        .Join(engine::Tweens::Fade(message, 1, LETS_START_SECONDS))
        .Join(engine::Tweens::Scale(message, 1, LETS_START_SECONDS).SetEase(engine::Ease::InOutBack))
        .OnStart([message] {
            // Done when the sequence starts, so the message becomes visible and takes its small
            // starting scale at the same moment.
            message->SetActive(true);
            message->SetLocalScale({LETS_START_FROM_SCALE, LETS_START_FROM_SCALE, LETS_START_FROM_SCALE});
        })
        .SetId(message)
        .SetLink(this);
}

void TutorialController::OnHideLetsStart() {
    if (letsStart) letsStart->SetActive(false);
}

}  // namespace tenfold
