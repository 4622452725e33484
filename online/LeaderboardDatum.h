#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Marrowgate::Domain {

// One leaderboard row: the win count and the country flag name.
struct LeaderboardDatum {
    LeaderboardDatum(std::int32_t winCount, std::string flag)
        : WinCount(winCount), Flag(std::move(flag)) {}

    std::int32_t WinCount;
    std::string Flag;

    // A win count as the server sends it, a decimal text; anything that is not a decimal whole
    // number within 32 bits reads 0.
    [[nodiscard]] static std::int32_t ParseWins(std::string_view text);
};

// The three index-aligned leaderboard lists cut to the shortest of them, so every row has a
// name, a count and a flag.
struct LeaderboardLists {
    std::vector<std::string> playerIds;
    std::vector<std::string> wins;
    std::vector<std::string> flags;

    [[nodiscard]] static LeaderboardLists Aligned(std::vector<std::string> playerIds,
                                                  std::vector<std::string> wins,
                                                  std::vector<std::string> flags);
};

}  // namespace Marrowgate::Domain
