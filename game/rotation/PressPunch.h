#pragma once
// The press animation every pressable control of the game plays: a punch of its scale by
// -0.2 on all axes over 0.25 s, vibrato 10, elasticity 1. A press while the previous punch of
// the same control still runs skips the animation (the press itself still counts); the caller's
// `isComplete` flag is false from the punch's start to its end.
#include "engine/Math.h"

namespace engine {
class Node;
class Object;
class Tween;
}  // namespace engine

namespace tenfold {

struct PressPunch {
    static constexpr engine::Vec3 PUNCH{-0.2f, -0.2f, -0.2f};
    static constexpr float SECONDS = 0.25f;
    static constexpr int VIBRATO = 10;
    static constexpr float ELASTICITY = 1;

    // Plays the punch on `target` unless `press` (the control's last punch) still runs. `link`
    // owns the tween's life (the control's component); `isComplete` must outlive it.
    static void Play(engine::Node* target, engine::Object* link, engine::Tween& press, bool& isComplete);
};

}  // namespace tenfold
