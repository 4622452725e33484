#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace Marrowgate::Controllers {

// The path and query of one game-server request, without the base address. The address is
// base + path + "?" + query: the "?" stands also before an empty query.
struct ServerRequest {
    std::string path;
    std::string query;

    [[nodiscard]] std::string Address(std::string_view baseAddress) const;
    friend bool operator==(const ServerRequest&, const ServerRequest&) = default;
};

// The stored values a request is built from, read when the operation is called.
struct RequestIdentity {
    std::string gameId;      // preference "GameId" (G)
    std::string playerId;    // preference "PlayerId" (P)
    std::string playerName;  // preference "PlayerName"
    std::string flagName;    // preference "FlagName"
    std::string liveUserId;  // the signed-in user's identifier now (U)
    std::string gameID;      // the match of the last search or creation; may be empty
};

// One builder per game-server operation. Identifiers go into paths unchanged and query values
// are form-encoded. A request whose identifier breaks the identifier rule (an empty one
// included) is not built: none. Only the two cancels take an empty match identifier, since a
// cancel may come before the search answer did.
namespace GameServerRequests {

std::optional<ServerRequest> SetDisplayName(const RequestIdentity& who, std::string_view name,
                                            std::string_view flag);
std::optional<ServerRequest> GetDisplayName(std::string_view opponentId);
std::optional<ServerRequest> SearchRandomGame(const RequestIdentity& who);
std::optional<ServerRequest> CancelRandomSearch(const RequestIdentity& who);
std::optional<ServerRequest> CreateMatch(const RequestIdentity& who);
std::optional<ServerRequest> GetMatches();
std::optional<ServerRequest> JoinMatch(const RequestIdentity& who, std::string_view matchId);
std::optional<ServerRequest> CancelMatch(const RequestIdentity& who);
std::optional<ServerRequest> SendDeckCards(const RequestIdentity& who, std::string_view deckCards,
                                           std::string_view opponentCards,
                                           std::string_view playerCards);
std::optional<ServerRequest> MakeMove(const RequestIdentity& who, std::string_view selectedCards);
std::optional<ServerRequest> OfferRematch(const RequestIdentity& who);
std::optional<ServerRequest> AcceptRematch(const RequestIdentity& who);
std::optional<ServerRequest> CheckRematchStatus(const RequestIdentity& who);
std::optional<ServerRequest> StartRematch(const RequestIdentity& who);
std::optional<ServerRequest> GetIsUniqueName(std::string_view displayName);
std::optional<ServerRequest> EndMatch(const RequestIdentity& who);
std::optional<ServerRequest> SendMatchResults(const RequestIdentity& who);
std::optional<ServerRequest> GetLeaderBoardPlayers();

}  // namespace GameServerRequests

}  // namespace Marrowgate::Controllers
