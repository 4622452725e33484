#pragma once

#include <string>

namespace Marrowgate::Domain {

// One leaderboard entry: the player's win count and flag (a country code).
struct LeaderboardDatum {
    int WinCount = 0;
    std::string Flag;

    friend bool operator==(const LeaderboardDatum&, const LeaderboardDatum&) = default;
};

}  // namespace Marrowgate::Domain
