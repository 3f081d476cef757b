/*
 * Flies a label once per landing event, as one sequence held in _flight. Start, each new flight
 * and the end of a flight all go through ResetToStart, so the node rests transparent at
 * firstPosition in between.
 */
#include "game/rotation/RotateRemoveKey.h"

#include "engine/Node.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"
#include "game/state/GameEvents.h"

namespace tenfold {

void RotateRemoveKey::Start() {
    numberKeyRemoveText = node()->GetComponent<engine::Text>();
    ResetToStart();
}

void RotateRemoveKey::OnEnable() {
    GameEvents::OnRotateCompleteAndRemoveKeys.Subscribe(this, &RotateRemoveKey::OnRotateCompleteAndRemoveKeys);
}

void RotateRemoveKey::OnDisable() {
    GameEvents::OnRotateCompleteAndRemoveKeys.Unsubscribe(this, &RotateRemoveKey::OnRotateCompleteAndRemoveKeys);
}

void RotateRemoveKey::OnRotateCompleteAndRemoveKeys(std::int32_t /*numberKeysRemove*/) {
    engine::Node* text = node();
    // The flight under way, if any, stops where it is and the new one starts from the beginning.
    _flight.Kill();
    ResetToStart();
    // The fade-out ends at 0.6 + 0.5 = 1.1 s, after the 1 s move, so OnComplete moves the label
    // back only once it is invisible.
    _flight = engine::Tweens::Sequence()
                  .Append(engine::Tweens::LocalMove(text, lastPosition, FLIGHT_SECONDS))
                  .Join(engine::Tweens::Fade(text, 1, FADE_IN_SECONDS))
                  .Insert(FADE_OUT_DELAY, engine::Tweens::Fade(text, 0, FADE_OUT_SECONDS))
                  .OnComplete([this] { ResetToStart(); })
                  .SetLink(this);
}

void RotateRemoveKey::ResetToStart() {
    node()->SetLocalPosition(firstPosition);
    node()->SetOpacity(0);
}

}  // namespace tenfold
