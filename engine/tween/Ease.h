#pragma once
// Easing curves: maps normalised time t (0..1) to progress. Every curve returns exactly 0 at
// t <= 0 and exactly 1 at t >= 1, so a tween lands on its end value. Back curves overshoot
// (progress briefly outside 0..1), Elastic curves oscillate around the end, Bounce curves stay
// within 0..1.
namespace engine {

enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
    Count  // not a curve; the size of the table
};

// The curve used when a tween names none.
inline constexpr Ease DEFAULT_EASE = Ease::OutQuad;

float EaseValue(Ease ease, float t);
const char* EaseName(Ease ease);

// Offset curve of a punch, as a fraction of the punch vector, for normalised time t (0..1):
// a sine swing whose amplitude decays linearly to zero. halfSwings counts the swings toward and
// away from the punch direction; swings away are scaled by elasticity (0 = never passes the
// start value, 1 = as far back as forward). Exactly 0 at t <= 0 and t >= 1.
float PunchOffset(float t, int halfSwings, float elasticity);

}  // namespace engine
