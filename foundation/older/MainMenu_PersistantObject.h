#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/Component.h"
#include "platform/Json.h"

namespace engine {
class Runtime;
}
namespace Marrowgate::Controllers {
class AdmobController;
}

// The carrier of the older pair: the object "MainMenu_PersistantObject" (named and tagged so),
// kept across scene loads from its wake, through which the older menu and the older tables hand
// state to each other. The menu creates it once per run; the advert controller and the sound
// player of the older pair live on it only.
class MainMenu_PersistantObject : public engine::Component {
public:
    static constexpr std::string_view objectName = "MainMenu_PersistantObject";

    bool singlePlayer = true;
    std::optional<std::string> enemyName;
    std::optional<std::string> playerName;
    std::optional<platform::Json> game;
    bool returnFromSinglePlayer = true;
    std::optional<std::string> playerPlayFabId;
    std::optional<std::string> enemyPlayFabId;

    void setPlayerPlayFabId(std::string value) { playerPlayFabId = std::move(value); }
    [[nodiscard]] std::optional<std::string> getPlayerPlayFabId() const { return playerPlayFabId; }
    void setEnemyPlayFabId(std::string value) { enemyPlayFabId = std::move(value); }
    [[nodiscard]] std::optional<std::string> getEnemyPlayFabId() const { return enemyPlayFabId; }
    void setSinglePlayer(bool value) { singlePlayer = value; }
    [[nodiscard]] bool getSinglePlayer() const { return singlePlayer; }
    void setEnemyName(std::string value) { enemyName = std::move(value); }
    [[nodiscard]] std::optional<std::string> getEnemyName() const { return enemyName; }
    void setPlayerName(std::string value) { playerName = std::move(value); }
    [[nodiscard]] std::optional<std::string> getPlayerName() const { return playerName; }
    void setGame(platform::Json value) { game = std::move(value); }
    [[nodiscard]] const std::optional<platform::Json>& getGame() const { return game; }
    void setReturnFromSinglePlayer(bool value) { returnFromSinglePlayer = value; }
    [[nodiscard]] bool isReturnedFromSinglePlayer() const { return returnFromSinglePlayer; }

    // The carrier found by its tag, or null with one warning naming `who` (the older tables then
    // play single player, as the carrier's defaults say).
    [[nodiscard]] static MainMenu_PersistantObject* FindByTag(engine::Runtime& runtime,
                                                              std::string_view who);
    // The carrier's advert controller: the one on the object of that name (found by tag when
    // `byTag`), else the kept one; null without a carrier or without any.
    [[nodiscard]] static Marrowgate::Controllers::AdmobController* Adverts(engine::Runtime& runtime,
                                                                           bool byTag);

protected:
    void Wake() override;
};
