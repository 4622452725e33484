#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/Json.h"

// The payloads of the inbox messages, read from "messageData" by exact member name (absent
// members read empty; a member of the wrong JSON type makes the payload unreadable).
namespace Marrowgate::Domain {

// "startMatch".
struct PlayerData {
    std::string masterPlayer;
    std::vector<std::string> players;

    [[nodiscard]] static std::optional<PlayerData> Read(const platform::Json& messageData);
    // The opponent of `playerId`: entry 0, or entry 1 when entry 0 is the player; none when the
    // list names no one else.
    [[nodiscard]] std::optional<std::string> OpponentOf(const std::string& playerId) const;
};

// "setGameCards", named from the receiver's side.
struct SetGameCardsData {
    std::string playAreaCardsList;
    std::string playerCardsList;
    std::string enemyCardsList;

    [[nodiscard]] static std::optional<SetGameCardsData> Read(const platform::Json& messageData);
};

// "makeMove".
struct PlayerMove {
    std::string moveList;

    [[nodiscard]] static std::optional<PlayerMove> Read(const platform::Json& messageData);
};

}  // namespace Marrowgate::Domain
