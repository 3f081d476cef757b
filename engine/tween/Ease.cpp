/*
 * Evaluates easing curves through a constant table with one row per Ease value. EaseValue settles
 * both ends itself and passes only times strictly between 0 and 1 to the curve that EntryOf finds;
 * EaseName reads the same row. PunchOffset stands apart from the table and computes a decaying
 * sine. Nothing here holds state.
 */
#include "engine/tween/Ease.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

constexpr float PI = 3.14159265358979f;
constexpr float BACK = 1.70158f;  // ~10% overshoot
constexpr float BACK_IN_OUT = BACK * 1.525f;
constexpr float ELASTIC_PERIOD = 2 * PI / 3;  // one swing per 0.3 of the curve

float OutBounceCurve(float t) {
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

using Curve = float (*)(float);

// The curve is a plain function pointer, so the lambdas in the table must not capture anything.
struct Entry {
    Ease ease;
    const char* name;
    Curve curve;
};

// Indexed by the enum; the static_assert below keeps the two in step.
constexpr Entry CURVES[] = {
    {Ease::Linear, "Linear", [](float t) { return t; }},
    {Ease::InSine, "InSine", [](float t) { return 1 - std::cos(t * PI / 2); }},
    {Ease::OutSine, "OutSine", [](float t) { return std::sin(t * PI / 2); }},
    {Ease::InOutSine, "InOutSine", [](float t) { return -(std::cos(PI * t) - 1) / 2; }},
    {Ease::InQuad, "InQuad", [](float t) { return t * t; }},
    {Ease::OutQuad, "OutQuad", [](float t) { return 1 - (1 - t) * (1 - t); }},
    {Ease::InOutQuad, "InOutQuad", [](float t) { return t < 0.5f ? 2 * t * t : 1 - std::pow(-2 * t + 2, 2.f) / 2; }},
    {Ease::InCubic, "InCubic", [](float t) { return t * t * t; }},
    {Ease::OutCubic, "OutCubic", [](float t) { return 1 - std::pow(1 - t, 3.f); }},
    {Ease::InOutCubic, "InOutCubic",
     [](float t) { return t < 0.5f ? 4 * t * t * t : 1 - std::pow(-2 * t + 2, 3.f) / 2; }},
    {Ease::InQuart, "InQuart", [](float t) { return t * t * t * t; }},
    {Ease::OutQuart, "OutQuart", [](float t) { return 1 - std::pow(1 - t, 4.f); }},
    {Ease::InOutQuart, "InOutQuart",
     [](float t) { return t < 0.5f ? 8 * t * t * t * t : 1 - std::pow(-2 * t + 2, 4.f) / 2; }},
    {Ease::InExpo, "InExpo", [](float t) { return std::pow(2.f, 10 * t - 10); }},
    {Ease::OutExpo, "OutExpo", [](float t) { return 1 - std::pow(2.f, -10 * t); }},
    {Ease::InOutExpo, "InOutExpo",
     [](float t) { return t < 0.5f ? std::pow(2.f, 20 * t - 10) / 2 : (2 - std::pow(2.f, -20 * t + 10)) / 2; }},
    {Ease::InCirc, "InCirc", [](float t) { return 1 - std::sqrt(1 - t * t); }},
    {Ease::OutCirc, "OutCirc", [](float t) { return std::sqrt(1 - (t - 1) * (t - 1)); }},
    {Ease::InOutCirc, "InOutCirc",
     [](float t) {
         // Two quarter circles that meet at 0.5; t = 0.25 gives (1 - sqrt(0.75)) / 2, about 0.067.
         return t < 0.5f ? (1 - std::sqrt(1 - 4 * t * t)) / 2 : (std::sqrt(1 - std::pow(-2 * t + 2, 2.f)) + 1) / 2;
     }},
    {Ease::InBack, "InBack", [](float t) { return (BACK + 1) * t * t * t - BACK * t * t; }},
    {Ease::OutBack, "OutBack",
     [](float t) {
         // u runs from -1 to 0, so the terms vanish at the end. At t = 0.5 the result is about
         // 1.088, already past the target.
         float u = t - 1;
         return 1 + (BACK + 1) * u * u * u + BACK * u * u;
     }},
    {Ease::InOutBack, "InOutBack",
     [](float t) {
         // Dips below 0 early on: t = 0.25 gives about -0.1. The second half mirrors this above 1.
         if (t < 0.5f) return (4 * t * t * ((BACK_IN_OUT + 1) * 2 * t - BACK_IN_OUT)) / 2;
         float u = 2 * t - 2;
         return (u * u * ((BACK_IN_OUT + 1) * u + BACK_IN_OUT) + 2) / 2;
     }},
    {Ease::InElastic, "InElastic",
     [](float t) { return -std::pow(2.f, 10 * t - 10) * std::sin((t * 10 - 10.75f) * ELASTIC_PERIOD); }},
    {Ease::OutElastic, "OutElastic",
     [](float t) { return std::pow(2.f, -10 * t) * std::sin((t * 10 - 0.75f) * ELASTIC_PERIOD) + 1; }},
    {Ease::InOutElastic, "InOutElastic",
     [](float t) {
         // One swing per 0.225 of the curve. At t = 0.5 the sine is -1, so both branches give 0.5
         // and join without a jump.
         constexpr float period = 2 * PI / 4.5f;
         return t < 0.5f ? -(std::pow(2.f, 20 * t - 10) * std::sin((20 * t - 11.125f) * period)) / 2
                         : (std::pow(2.f, -20 * t + 10) * std::sin((20 * t - 11.125f) * period)) / 2 + 1;
     }},
    {Ease::InBounce, "InBounce", [](float t) { return 1 - OutBounceCurve(1 - t); }},
    {Ease::OutBounce, "OutBounce", OutBounceCurve},
    {Ease::InOutBounce, "InOutBounce",
     [](float t) { return t < 0.5f ? (1 - OutBounceCurve(1 - 2 * t)) / 2 : (1 + OutBounceCurve(2 * t - 1)) / 2; }},
};

static_assert(sizeof(CURVES) / sizeof(CURVES[0]) == static_cast<std::size_t>(Ease::Count));

// The size check alone would accept two swapped rows, which would silently exchange their curves
// and names.
constexpr bool TableInEnumOrder() {
    for (std::size_t i = 0; i < sizeof(CURVES) / sizeof(CURVES[0]); ++i) {
        if (static_cast<std::size_t>(CURVES[i].ease) != i) return false;
    }
    return true;
}
static_assert(TableInEnumOrder());

// Values outside the enum, and Count itself, fall back to the default curve, so
// EaseName(Ease::Count) returns "OutQuad". A negative value turns into a huge index and is caught
// by the same test.
const Entry& EntryOf(Ease ease) {
    auto index = static_cast<std::size_t>(ease);
    if (index >= static_cast<std::size_t>(Ease::Count)) index = static_cast<std::size_t>(DEFAULT_EASE);
    return CURVES[index];
}

}  // namespace

float EaseValue(Ease ease, float t) {
    if (!(t > 0)) return 0;  // also catches NaN
    // The ends are fixed here because some formulas miss them: OutExpo at 1 would give 1 - 2^-10,
    // about 0.999.
    if (t >= 1) return 1;
    return EntryOf(ease).curve(t);
}

const char* EaseName(Ease ease) { return EntryOf(ease).name; }

// With 2 half swings and elasticity 0.5, t = 0.25 gives 1 * 0.75 = 0.75 and t = 0.75 gives -0.5 *
// 0.25 = -0.125. Fewer than 1 half swing counts as 1.
float PunchOffset(float t, int halfSwings, float elasticity) {
    if (!(t > 0) || t >= 1) return 0;
    int swings = std::max(1, halfSwings);
    float wave = std::sin(PI * static_cast<float>(swings) * t);
    if (wave < 0) wave *= std::clamp(elasticity, 0.f, 1.f);
    return wave * (1 - t);
}

}  // namespace engine
