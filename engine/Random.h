#pragma once

#include <cstdint>
#include <random>

namespace engine {

// The runtime's random source. Seeded once (the `--seed` option, a fixed seed in tests), so a
// run can be replayed; nothing else in the app creates random engines.
class Random {
public:
    explicit Random(std::uint64_t seed);
    Random(const Random&) = delete;
    Random& operator=(const Random&) = delete;

    void Seed(std::uint64_t seed);
    [[nodiscard]] std::uint64_t CurrentSeed() const { return seed_; }

    // Uniform in [0, 1], both ends included.
    [[nodiscard]] float Value();
    // Uniform integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
    [[nodiscard]] int Range(int minInclusive, int maxExclusive);
    // Uniform in [min, max].
    [[nodiscard]] float Range(float min, float max);

private:
    std::uint64_t seed_;
    std::mt19937_64 engine_;
};

}  // namespace engine
