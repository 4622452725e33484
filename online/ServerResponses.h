#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/domain/MatchRequests.h"

// The game server's answer records. Each is read from a JSON object by exact member name:
// absent members read empty, unknown ones are ignored, and a member of the wrong JSON type (or
// an answer that is not an object) makes the whole answer unreadable. `message` and `error` are
// read only to keep the records whole; the app never acts on them.
namespace Marrowgate::Domain::Responses {

struct SetDisplayNameResponse {
    bool isDone = false;
    std::string message;
};

struct GetDisplayNameResponse {
    bool isDone = false;
    std::string displayName;
};

struct MatchRequest {
    std::string matchId;
    std::vector<std::string> players;
};

struct SearchRandomGameResponse {
    bool isDone = false;
    MatchRequest matchRequest;
    std::string message;
};

struct CancelRandomSearchResponse {
    bool isSuccess = false;
    std::string error;
};

struct RematchOfferResponse {
    bool isDone = false;
    std::string error;
};

struct RematchStatusResponse {
    bool isDone = false;
    std::string status;
};

struct GetMatchListResponse {
    bool isDone = false;
    std::vector<Marrowgate::Domain::MatchRequests> matchRequests;
};

struct LeaderboardPlayersResponse {
    bool isDone = false;
    std::vector<std::string> playerIds;
    std::vector<std::string> wins;
    std::vector<std::string> playerCountries;
};

// The record of a JSON text; none when the text cannot be read as it.
template <class Record>
[[nodiscard]] std::optional<Record> ReadResponse(std::string_view text);

// Whether the answer reported done (`isSuccess` for the two cancels).
[[nodiscard]] inline bool DoneFlag(const SetDisplayNameResponse& r) {
    return r.isDone;
}
[[nodiscard]] inline bool DoneFlag(const GetDisplayNameResponse& r) {
    return r.isDone;
}
[[nodiscard]] inline bool DoneFlag(const SearchRandomGameResponse& r) {
    return r.isDone;
}
[[nodiscard]] inline bool DoneFlag(const CancelRandomSearchResponse& r) {
    return r.isSuccess;
}
[[nodiscard]] inline bool DoneFlag(const RematchOfferResponse& r) {
    return r.isDone;
}
[[nodiscard]] inline bool DoneFlag(const RematchStatusResponse& r) {
    return r.isDone;
}
[[nodiscard]] inline bool DoneFlag(const GetMatchListResponse& r) {
    return r.isDone;
}
[[nodiscard]] inline bool DoneFlag(const LeaderboardPlayersResponse& r) {
    return r.isDone;
}

}  // namespace Marrowgate::Domain::Responses
