#pragma once

#include <cstdint>

namespace zumbra::rules {

// The rules' only source of chance (shuffle, opener, the computer's lay-down), injected so that
// tables use the runtime's generator and tests and replays use a seeded one.
class RandomSource {
public:
    RandomSource() = default;
    RandomSource(const RandomSource&) = default;
    RandomSource& operator=(const RandomSource&) = default;
    virtual ~RandomSource() = default;

    // A uniform integer in [0, upperExclusive). Precondition: upperExclusive >= 1.
    virtual int Below(int upperExclusive) = 0;
    // A fair coin (who opens a new match). A table may take its own engine's draw for it.
    virtual bool CoinFlip() { return Below(2) == 1; }
};

// A small, fast, exactly uniform generator (SplitMix64 with Lemire's bounded draw). Copying it
// copies its state, so a copy replays the same draws.
class SeededRandom final : public RandomSource {
public:
    explicit SeededRandom(std::uint64_t seed) noexcept : state_(seed) {}

    int Below(int upperExclusive) override;
    std::uint64_t Next() noexcept;

private:
    std::uint64_t state_;
};

}  // namespace zumbra::rules
