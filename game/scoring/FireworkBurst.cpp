/*
 * Replays a burst of sparks whenever the node is enabled. Awake records where the children were
 * laid out, OnEnable puts them back at the centre and tweens them to those records, and OnDisable
 * kills the tweens. Awake has to come first, because the records are matched to the children by
 * index.
 */
#include "game/scoring/FireworkBurst.h"

#include <algorithm>

#include "engine/Node.h"
#include "engine/tween/Tweens.h"

namespace tenfold {

void FireworkBurst::Awake() {
    for (const auto& child : node()->children()) {
        _endPositions.push_back(child->localPosition());
        _endScales.push_back(child->localScale());
    }
}

void FireworkBurst::OnEnable() {
    // Children added or removed since Awake would leave the lists and the nodes unequal; only the
    // common range is animated.
    const std::size_t count = std::min(_endPositions.size(), node()->childCount());
    for (std::size_t i = 0; i < count; ++i) {
        engine::Node* spark = node()->GetChild(i);
        engine::Tweens::Kill(spark);
        spark->SetLocalPosition({});
        spark->SetLocalScale(_endScales[i] * startScale);
        spark->SetLocalRotation(0);
        spark->SetOpacity(1);
        // Sparks further out fly a little longer, so the burst does not look stamped.
        const float flight = seconds * (0.85f + 0.15f * static_cast<float>(i % 3) / 2);
        engine::Tweens::LocalMove(spark, _endPositions[i], flight).SetEase(engine::Ease::OutCubic);
        engine::Tweens::Scale(spark, _endScales[i], flight * 0.5f).SetEase(engine::Ease::OutBack);
        engine::Tweens::Rotate(spark, spinDegrees, flight).SetRelative();
        // The fade waits half the flight and fills the other half, so a 0.8 s flight fades from
        // 0.4 s and ends invisible.
        engine::Tweens::Fade(spark, 0, flight * 0.5f).SetDelay(flight * 0.5f).SetEase(engine::Ease::InQuad);
    }
}

void FireworkBurst::OnDisable() {
    for (const auto& child : node()->children()) engine::Tweens::Kill(child.get());
}

}  // namespace tenfold
