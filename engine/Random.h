#pragma once
// The one random source of the game. Seeded once at start-up (--seed N, else from the clock), so a
// seeded run deals the same pieces every time. Its state is part of the current engine context
// (engine/Context.h), where a fresh context starts from Context::RandomSource::DEFAULT_SEED.
#include <cstdint>

namespace engine {

class Random {
public:
    static void Seed(std::uint64_t seed);
    static std::uint64_t seed();
    // Uniform integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
    static int Range(int minInclusive, int maxExclusive);
    // Uniform float in [minInclusive, maxInclusive].
    static float Range(float minInclusive, float maxInclusive);
    static float Value();  // [0, 1]
};

}  // namespace engine
