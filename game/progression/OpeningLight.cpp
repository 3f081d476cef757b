/*
 * Adds one light turn to a caller's sequence, taking the given seconds with or without a light.
 */
#include "game/progression/OpeningLight.h"

#include "engine/Node.h"
#include "engine/tween/Tweens.h"

namespace tenfold {

void OpeningLight::Turn(engine::Sequence& sequence, engine::Node* light, float seconds) {
    if (light == nullptr) {
        // Keeps the sequence from completing early when there is no light.
        sequence.AppendInterval(seconds);
        return;
    }
    sequence.Join(engine::Tweens::Rotate(light, TURN_DEGREES, seconds, engine::RotateMode::Beyond360)
                      .SetRelative()
                      .SetEase(engine::Ease::Linear));
}

}  // namespace tenfold
