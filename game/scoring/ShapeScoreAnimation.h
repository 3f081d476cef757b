#pragma once
// Floats the points of a line clear ("+points") up from the middle of the piece that made it.
// Each clear gets its own copy of the template, which its own animation destroys, so clears in
// quick succession overlap without cutting each other short:
//   rise 50 units over 1 s; fade in over 0.5 s; fade out over 0.5 s from 0.6 s; destroyed.
#include <cstdint>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Prefab.h"
#include "engine/Ref.h"

namespace engine {
class Node;
}

namespace tenfold {

class ShapeScoreAnimation : public engine::Component {
public:
    static constexpr float RISE = 50;  // units
    static constexpr float RISE_SECONDS = 1.0f;
    static constexpr float FADE_IN_SECONDS = 0.5f;
    static constexpr float FADE_OUT_DELAY = 0.6f;  // s after the start
    static constexpr float FADE_OUT_SECONDS = 0.5f;

    engine::Prefab scoreText;  // set by the scene
    engine::Ref<engine::Node> _scoreText;

    // position: world units.
    void OnShowCompleteLineScore(engine::Vec3 position, std::int32_t score);

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace tenfold
