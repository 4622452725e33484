#pragma once

#include "engine/Random.h"
#include "table/rules/RandomSource.h"

namespace Marrowgate::Controllers {

// The rules core's source of chance drawn from the runtime's seeded generator, so a table's
// shuffles, openers and the computer's lay-downs replay with the runtime's seed.
class RuntimeRandom final : public zumbra::rules::RandomSource {
public:
    explicit RuntimeRandom(engine::Random& random) : random_(&random) {}

    int Below(int upperExclusive) override { return random_->Range(0, upperExclusive); }
    // The table has always drawn its opener as a value in [0, 1] of at least 0.5.
    bool CoinFlip() override { return random_->Value() >= 0.5F; }

private:
    engine::Random* random_;
};

}  // namespace Marrowgate::Controllers
