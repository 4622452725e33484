/*
 * Maps the game server's JSON answers onto plain records, with one ReadResponse specialization per
 * record type. Each hands ReadJsonRecord a function that pulls the members it wants from the
 * reader by name, and nested objects go through the two helper functions. The header only declares
 * the general template, so a record type without a specialization here compiles at the call but
 * fails to link.
 */
#include "online/ServerResponses.h"

#include "platform/Json.h"

namespace Marrowgate::Domain::Responses {

namespace {

using platform::JsonRecordReader;

MatchRequest ReadMatchRequest(JsonRecordReader& r) {
    MatchRequest m;
    m.matchId = r.String("matchId");
    m.players = r.Strings("players");
    return m;
}

Marrowgate::Domain::MatchRequests ReadListedMatch(JsonRecordReader& r) {
    Marrowgate::Domain::MatchRequests m;
    m.matchId = r.String("matchId");
    m.playerId = r.String("playerId");
    m.playerName = r.String("playerName");
    m.playerCountry = r.String("playerCountry");
    return m;
}

}  // namespace

template <>
std::optional<SetDisplayNameResponse> ReadResponse(std::string_view text) {
    return platform::ReadJsonRecord(text, [](JsonRecordReader& r) {
        // The braces fill the record by position, so the reads must stay in the order its members
        // are declared: the flag, then the text. The other two-member records rely on the same
        // order.
        return SetDisplayNameResponse{r.Bool("isDone"), r.String("message")};
    });
}

template <>
std::optional<GetDisplayNameResponse> ReadResponse(std::string_view text) {
    return platform::ReadJsonRecord(text, [](JsonRecordReader& r) {
        return GetDisplayNameResponse{r.Bool("isDone"), r.String("displayName")};
    });
}

template <>
std::optional<SearchRandomGameResponse> ReadResponse(std::string_view text) {
    return platform::ReadJsonRecord(text, [](JsonRecordReader& r) {
        SearchRandomGameResponse s;
        s.isDone = r.Bool("isDone");
        // The nested object is read by its own function through the same kind of reader.
        s.matchRequest = r.Record("matchRequest", ReadMatchRequest);
        s.message = r.String("message");
        return s;
    });
}

template <>
std::optional<CancelRandomSearchResponse> ReadResponse(std::string_view text) {
    return platform::ReadJsonRecord(text, [](JsonRecordReader& r) {
        // This answer names its flag "isSuccess" where the others here use "isDone"; DoneFlag
        // hides the difference from callers.
        return CancelRandomSearchResponse{r.Bool("isSuccess"), r.String("error")};
    });
}

template <>
std::optional<RematchOfferResponse> ReadResponse(std::string_view text) {
    return platform::ReadJsonRecord(text, [](JsonRecordReader& r) {
        return RematchOfferResponse{r.Bool("isDone"), r.String("error")};
    });
}

template <>
std::optional<RematchStatusResponse> ReadResponse(std::string_view text) {
    return platform::ReadJsonRecord(text, [](JsonRecordReader& r) {
        return RematchStatusResponse{r.Bool("isDone"), r.String("status")};
    });
}

template <>
std::optional<GetMatchListResponse> ReadResponse(std::string_view text) {
    return platform::ReadJsonRecord(text, [](JsonRecordReader& r) {
        GetMatchListResponse s;
        s.isDone = r.Bool("isDone");
        s.matchRequests = r.Records("matchRequests", ReadListedMatch);
        return s;
    });
}

template <>
std::optional<LeaderboardPlayersResponse> ReadResponse(std::string_view text) {
    return platform::ReadJsonRecord(text, [](JsonRecordReader& r) {
        LeaderboardPlayersResponse s;
        s.isDone = r.Bool("isDone");
        // The three lists are read independently, so their lengths can differ: an answer without
        // "wins" gives an empty `wins` beside filled `playerIds`. Code that pairs them by index
        // must compare the sizes first.
        s.playerIds = r.Strings("playerIds");
        s.wins = r.Strings("wins");
        s.playerCountries = r.Strings("playerCountries");
        return s;
    });
}

}  // namespace Marrowgate::Domain::Responses
