/*
 * Builds the path and query of each game-server operation as plain data and sends nothing itself.
 * The public builders pick the identifiers and values an operation needs, and the small helpers
 * above them check the identifiers, join the path and encode the query. A failed check gives an
 * empty optional, which the caller has to test before it asks for the address. No state is kept
 * between calls, so a result depends on the arguments alone.
 */
#include "online/GameServerRequests.h"

#include <initializer_list>
#include <utility>

#include "online/IdentifierRule.h"
#include "online/UrlFormEncoding.h"

namespace Marrowgate::Controllers {

std::string ServerRequest::Address(std::string_view baseAddress) const {
    std::string address;
    // The extra 1 is for the "?", so the appends below need no second allocation.
    address.reserve(baseAddress.size() + path.size() + 1 + query.size());
    address.append(baseAddress).append(path).append("?").append(query);
    return address;
}

namespace GameServerRequests {

namespace {

using Pair = std::pair<std::string_view, std::string_view>;

// Joins the pairs in the order given: playerId "p1" and matchId "m7" give
// "playerId=p1&matchId=m7". Keys are appended as they are, so they must be literals that need no
// encoding.
std::string Query(std::initializer_list<Pair> values) {
    std::string query;
    for (const auto& [key, value] : values) {
        // After the first pair the query holds at least its "=", so a non-empty query means a
        // separator is due.
        if (!query.empty()) {
            query.push_back('&');
        }
        query.append(key).append("=").append(UrlFormEncode(value));
    }
    return query;
}

bool Valid(std::initializer_list<std::string_view> identifiers) {
    for (std::string_view id : identifiers) {
        if (!IsValidIdentifier(id)) {
            return false;
        }
    }
    return true;
}

// The path and query arguments are already built when valid is tested; on failure they are simply
// dropped.
std::optional<ServerRequest> If(bool valid, std::string path, std::string query = {}) {
    if (!valid) {
        return std::nullopt;
    }
    return ServerRequest{std::move(path), std::move(query)};
}

// "<prefix>G/P/" requests of the running match.
std::optional<ServerRequest> MatchAndPlayer(std::string_view prefix, const RequestIdentity& who,
                                            std::string query = {}) {
    // With prefix "match/makeMove/", game "g1" and player "p2" the path is
    // "match/makeMove/g1/p2/". The identifiers are not encoded here, so the check is what keeps a
    // "/" in one of them from adding a path segment.
    return If(Valid({who.gameId, who.playerId}),
              std::string(prefix) + who.gameId + "/" + who.playerId + "/", std::move(query));
}

std::optional<ServerRequest> MatchOnly(std::string_view prefix, const RequestIdentity& who) {
    return If(Valid({who.gameId}), std::string(prefix) + who.gameId + "/");
}

// Reads gameID, not the stored gameId that the running-match requests use. An empty one leaves two
// slashes in a row, as in "matchmake/cancelMatch//"; a non-empty one must still pass the
// identifier rule.
std::optional<ServerRequest> Cancel(std::string_view prefix, const RequestIdentity& who) {
    return If(who.gameID.empty() || IsValidIdentifier(who.gameID),
              std::string(prefix) + who.gameID + "/");
}

}  // namespace

std::optional<ServerRequest> SetDisplayName(const RequestIdentity& who, std::string_view name,
                                            std::string_view flag) {
    // Only the player identifier is checked. Name and flag are free text and rely on the encoding
    // in Query.
    return If(Valid({who.playerId}), "user/displayName/" + who.playerId + "/",
              Query({{"displayName", name}, {"country", flag}}));
}

std::optional<ServerRequest> GetDisplayName(std::string_view opponentId) {
    return If(Valid({opponentId}), "user/displayName/" + std::string(opponentId) + "/");
}

std::optional<ServerRequest> SearchRandomGame(const RequestIdentity& who) {
    // Uses the identifier of the user signed in now, while CreateMatch and JoinMatch use the
    // stored playerId; the two fields are checked separately.
    return If(Valid({who.liveUserId}), "matchmake/simpleSearch/",
              Query({{"playerId", who.liveUserId}}));
}

std::optional<ServerRequest> CancelRandomSearch(const RequestIdentity& who) {
    return Cancel("matchmake/cancelSearch/", who);
}

std::optional<ServerRequest> CreateMatch(const RequestIdentity& who) {
    return If(Valid({who.playerId}), "matchmake/createMatch",
              Query({{"playerId", who.playerId},
                     {"playerName", who.playerName},
                     {"playerCountry", who.flagName}}));
}

std::optional<ServerRequest> GetMatches() {
    return ServerRequest{"matchmake/getMatches/", {}};
}

std::optional<ServerRequest> JoinMatch(const RequestIdentity& who, std::string_view matchId) {
    // matchId is held to the identifier rule even though it travels in the query, so a malformed
    // one yields no request.
    return If(Valid({who.playerId, matchId}), "matchmake/joinMatch",
              Query({{"playerId", who.playerId}, {"matchId", matchId}}));
}

std::optional<ServerRequest> CancelMatch(const RequestIdentity& who) {
    return Cancel("matchmake/cancelMatch/", who);
}

// The three card lists share one type, so the compiler won't notice swapped arguments: the order
// is table, opponent, own hand, as the sender sees them.
std::optional<ServerRequest> SendDeckCards(const RequestIdentity& who, std::string_view deckCards,
                                           std::string_view opponentCards,
                                           std::string_view playerCards) {
    // Named from the receiver's side: its own hand, the table, its opponent's hand.
    return MatchAndPlayer("match/setGameCards/", who,
                          Query({{"playerCardsList", opponentCards},
                                 {"playAreaCardsList", deckCards},
                                 {"enemyCardsList", playerCards}}));
}

std::optional<ServerRequest> MakeMove(const RequestIdentity& who, std::string_view selectedCards) {
    return MatchAndPlayer("match/makeMove/", who, Query({{"moveList", selectedCards}}));
}

std::optional<ServerRequest> OfferRematch(const RequestIdentity& who) {
    return MatchAndPlayer("match/rematchOffer/", who);
}

std::optional<ServerRequest> AcceptRematch(const RequestIdentity& who) {
    return MatchAndPlayer("match/rematchAccept/", who);
}

std::optional<ServerRequest> CheckRematchStatus(const RequestIdentity& who) {
    return MatchOnly("match/rematchStatus/", who);
}

std::optional<ServerRequest> StartRematch(const RequestIdentity& who) {
    return MatchAndPlayer("match/rematchStart/", who);
}

std::optional<ServerRequest> GetIsUniqueName(std::string_view displayName) {
    // The name isn't checked, so a request is built even for an empty one.
    return ServerRequest{"isNameUnique", Query({{"displayName", displayName}})};
}

std::optional<ServerRequest> EndMatch(const RequestIdentity& who) {
    // Needs a valid gameId only, whereas SendMatchResults needs a valid playerId as well: with a
    // bad playerId the match can still be ended but its result can't be sent.
    return MatchOnly("match/endMatch/", who);
}

std::optional<ServerRequest> SendMatchResults(const RequestIdentity& who) {
    return MatchAndPlayer("match/recordMatchResult/", who);
}

std::optional<ServerRequest> GetLeaderBoardPlayers() {
    return ServerRequest{"match/getWinLeaderboard", {}};
}

}  // namespace GameServerRequests

}  // namespace Marrowgate::Controllers
