#include "game/rotation/PressPunch.h"

#include "engine/tween/Tween.h"
#include "engine/tween/Tweens.h"

namespace tenfold {

void PressPunch::Play(engine::Node* target, engine::Object* link, engine::Tween& press, bool& isComplete) {
    // A punch that was killed (its node destroyed) never completes; it no longer blocks.
    if (!isComplete && press.IsActive()) return;
    isComplete = false;
    press = engine::Tweens::PunchScale(target, PUNCH, SECONDS, VIBRATO, ELASTICITY)
                .OnComplete([&isComplete] { isComplete = true; })
                .SetLink(link);
}

}  // namespace tenfold
