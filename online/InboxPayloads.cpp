/*
 * Turns the "messageData" JSON of an inbox message into typed records. Each Read hands ReadPayload
 * a lambda that names the members to take, and ReadPayload decides whether a record or nullopt
 * comes back. OpponentOf then works on the player list that was read.
 */
#include "online/InboxPayloads.h"

namespace Marrowgate::Domain {

namespace {

// The return type is deduced from what the lambda builds, so one helper serves all three records.
template <class Read>
auto ReadPayload(const platform::Json& messageData, Read&& read)
    -> std::optional<decltype(read(std::declval<platform::JsonRecordReader&>()))> {
    platform::JsonRecordReader reader(messageData);
    auto payload = read(reader);
    // Asked only after the lambda has read its members, because a wrong type shows up during those
    // reads.
    if (!reader.Readable()) {
        return std::nullopt;
    }
    return payload;
}

}  // namespace

std::optional<PlayerData> PlayerData::Read(const platform::Json& messageData) {
    return ReadPayload(messageData, [](platform::JsonRecordReader& r) {
        return PlayerData{r.String("masterPlayer"), r.Strings("players")};
    });
}

std::optional<std::string> PlayerData::OpponentOf(const std::string& playerId) const {
    if (players.empty()) {
        return std::nullopt;
    }
    // With players {"a", "b"}, "a" gets "b" and "b" gets "a"; an id that is not in the list gets
    // "a".
    if (players[0] != playerId) {
        return players[0];
    }
    if (players.size() > 1) {
        return players[1];
    }
    return std::nullopt;
}

std::optional<SetGameCardsData> SetGameCardsData::Read(const platform::Json& messageData) {
    return ReadPayload(messageData, [](platform::JsonRecordReader& r) {
        return SetGameCardsData{r.String("playAreaCardsList"), r.String("playerCardsList"),
                                r.String("enemyCardsList")};
    });
}

std::optional<PlayerMove> PlayerMove::Read(const platform::Json& messageData) {
    return ReadPayload(messageData, [](platform::JsonRecordReader& r) {
        return PlayerMove{r.String("moveList")};
    });
}

}  // namespace Marrowgate::Domain
