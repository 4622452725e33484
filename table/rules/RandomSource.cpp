/*
 * Generates repeatable numbers from a seed: Next steps and mixes a 64-bit state, and Below scales
 * its upper half into a range.
 */
#include "table/rules/RandomSource.h"

namespace zumbra::rules {

std::uint64_t SeededRandom::Next() noexcept {
    state_ += 0x9E3779B97F4A7C15ULL;
    std::uint64_t z = state_;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}

int SeededRandom::Below(int upperExclusive) {
    const auto range = static_cast<std::uint32_t>(upperExclusive);
    // Rejecting the low part of the product keeps every result equally likely.
    std::uint64_t product = (Next() >> 32) * range;
    auto low = static_cast<std::uint32_t>(product);
    if (low < range) {
        // For range 3 the threshold is 1, so only low 0 is redrawn. It is below range, so the
        // division can wait until low is too.
        const std::uint32_t threshold = (0u - range) % range;
        while (low < threshold) {
            product = (Next() >> 32) * range;
            low = static_cast<std::uint32_t>(product);
        }
    }
    return static_cast<int>(product >> 32);
}

}  // namespace zumbra::rules
