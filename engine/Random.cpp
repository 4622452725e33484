/*
 * Draws every number from one seeded engine, so the same seed and calls repeat the same results
 * with the same standard library.
 */
#include "engine/Random.h"

namespace engine {

Random::Random(std::uint64_t seed) : seed_(seed), engine_(seed) {}

void Random::Seed(std::uint64_t seed) {
    seed_ = seed;
    engine_.seed(seed);
}

float Random::Value() {
    return std::uniform_real_distribution<float>(0.0f, 1.0f)(engine_);
}

int Random::Range(int minInclusive, int maxExclusive) {
    // Returns without drawing, so an empty range does not advance the engine.
    if (maxExclusive <= minInclusive) {
        return minInclusive;
    }
    // This distribution includes both ends, hence the minus one: Range(0, 3) gives 0, 1 or 2.
    return std::uniform_int_distribution<int>(minInclusive, maxExclusive - 1)(engine_);
}

float Random::Range(float min, float max) {
    if (max <= min) {
        return min;
    }
    return std::uniform_real_distribution<float>(min, max)(engine_);
}

}  // namespace engine
