/*
 * Floats a separate points label for each line clear, from the place of the clear, and destroys it
 * when its sequence ends.
 */
#include "game/scoring/ShapeScoreAnimation.h"

#include "engine/Engine.h"
#include "engine/Node.h"
#include "engine/tween/Tweens.h"
#include "game/scoring/PointsText.h"
#include "game/state/GameEvents.h"

namespace tenfold {

void ShapeScoreAnimation::OnEnable() {
    GameEvents::OnShowCompleteLineScore.Subscribe(this, &ShapeScoreAnimation::OnShowCompleteLineScore);
}

void ShapeScoreAnimation::OnDisable() {
    GameEvents::OnShowCompleteLineScore.Unsubscribe(this, &ShapeScoreAnimation::OnShowCompleteLineScore);
}

void ShapeScoreAnimation::OnShowCompleteLineScore(engine::Vec3 position, std::int32_t score) {
    if (!scoreText) return;
    engine::Node* copy = SpawnPointsText(scoreText, node(), score);
    if (copy == nullptr) return;
    // Remembers the newest copy only; each sequence holds its own reference to the copy it must
    // destroy.
    _scoreText = copy;

    copy->SetPosition(position);
    copy->SetOpacity(0);
    // The rise runs from 0 to 1 s and the fade-out from 0.6 to 1.1 s, so the label hangs still for
    // its last 0.1 s and is destroyed at 1.1 s.
    engine::Tweens::Sequence()
        .Append(engine::Tweens::LocalMoveY(copy, RISE, RISE_SECONDS).SetRelative())
        .Join(engine::Tweens::Fade(copy, 1, FADE_IN_SECONDS))
        .Insert(FADE_OUT_DELAY, engine::Tweens::Fade(copy, 0, FADE_OUT_SECONDS))
        .OnComplete([copy = engine::Ref<engine::Node>(copy)] {
            if (copy) engine::Destroy(copy.get());
        });
}

}  // namespace tenfold
