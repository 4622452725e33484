#pragma once

#include <string>

namespace Marrowgate::Domain {

// One open match as the game server lists it.
struct MatchRequests {
    std::string matchId;
    std::string playerId;
    std::string playerName;
    std::string playerCountry;

    friend bool operator==(const MatchRequests&, const MatchRequests&) = default;
};

}  // namespace Marrowgate::Domain
