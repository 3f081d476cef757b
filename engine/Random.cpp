/*
 * Draws numbers from the generator in the current context, so each draw advances the sequence for
 * later callers and reseeding restarts it.
 */
#include "engine/Random.h"

#include <random>

#include "engine/Context.h"

namespace engine {
namespace {

Context::RandomSource& State() { return Context::Current().random; }

}  // namespace

void Random::Seed(std::uint64_t seed) {
    State().seed = seed;
    State().engine.seed(seed);
}

std::uint64_t Random::seed() { return State().seed; }

int Random::Range(int minInclusive, int maxExclusive) {
    // Also keeps the subtraction below from overflowing. Range(0, 3) yields 0, 1 or 2.
    if (maxExclusive <= minInclusive) return minInclusive;
    std::uniform_int_distribution<int> dist(minInclusive, maxExclusive - 1);
    return dist(State().engine);
}

float Random::Range(float minInclusive, float maxInclusive) {
    if (maxInclusive <= minInclusive) return minInclusive;
    std::uniform_real_distribution<float> dist(minInclusive, maxInclusive);
    return dist(State().engine);
}

// The float literals select the float overload.
float Random::Value() { return Range(0.f, 1.f); }

}  // namespace engine
