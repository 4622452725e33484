#pragma once

#include <string>
#include <utility>
#include <vector>

#include "foundation/bus/GameEvent.h"
#include "foundation/domain/MatchRequests.h"

// The online lobby: searches, created and listed matches, the leaderboard.
// Fields are set once by the constructor, in the order the listeners expect them.

namespace Marrowgate::EventManagement {

// Cancel the running random-opponent search.
class CancelGameEvent : public GameEvent {};

}  // namespace Marrowgate::EventManagement

namespace Marrowgate::EventManagement::GameEvents {

using Marrowgate::EventManagement::GameEvent;

// Cancel the player's created match.
class CancelMatchEvent : public GameEvent {};

// Create an open match.
class CreateMatchEvent : public GameEvent {};

// Ask for the list of open matches.
class GetMatchListEvent : public GameEvent {};

// The win leaderboard as three index-aligned lists.
class LeaderboardPlayersEvent : public GameEvent {
public:
    LeaderboardPlayersEvent(std::vector<std::string> playerIds, std::vector<std::string> wins,
                            std::vector<std::string> flags)
        : PlayerIds(std::move(playerIds)), Wins(std::move(wins)), Flags(std::move(flags)) {}

    std::vector<std::string> PlayerIds;
    std::vector<std::string> Wins;
    std::vector<std::string> Flags;
};

// The list of open matches.
class MatchListEvent : public GameEvent {
public:
    explicit MatchListEvent(std::vector<Marrowgate::Domain::MatchRequests> matchList)
        : MatchList(std::move(matchList)) {}

    std::vector<Marrowgate::Domain::MatchRequests> MatchList;
};

// Start a random-opponent search.
class SearchRandomOpponentEvent : public GameEvent {};

// Join the open match with this identifier.
class StartMatchEvent : public GameEvent {
public:
    explicit StartMatchEvent(std::string matchID) : MatchID(std::move(matchID)) {}

    std::string MatchID;
};

// The main menu's multiplayer button was pressed.
class MultiplayerClickedEvent : public GameEvent {};

}  // namespace Marrowgate::EventManagement::GameEvents
