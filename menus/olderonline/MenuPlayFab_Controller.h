#pragma once

#include <optional>
#include <string>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "foundation/olderonline/OlderOnlineTableService.h"
#include "menus/olderonline/FilteredGameList.h"
#include "platform/Json.h"

namespace Brontix {
class MultiPlayerLoadingController;
}
class MultiPlayerMenu_Controller;
class MultiPlayerMenuSearchPlayer_Controller;
class RandomPlayerSearch_Controller;

// The older online client, kept on the carrier for the whole run and shared by the older lobby's
// screens and the older online table. No service stands behind it: its operations send nothing
// and answer nothing, except that asking whether the account exists is answered, one frame later,
// with the overlay's connection error, so the overlay does not lock the menu for good. Every
// operation is virtual so a test stand-in can record the calls and answer through the screens'
// answer operations. Its only logic is the three filters of the game list.
class MenuPlayFab_Controller : public engine::Component, public OlderOnlineTableService {
public:
    engine::Handle<Brontix::MultiPlayerLoadingController> multiPlayerLoading_Controller;
    engine::Handle<MultiPlayerMenu_Controller> multiPlayerMenu_Controller;
    engine::Handle<MultiPlayerMenuSearchPlayer_Controller> multiPlayerMenuSearchPlayer_Controller;
    engine::Handle<RandomPlayerSearch_Controller> randomPlayerSearch_Controller;
    std::string titleId = "5A1C";
    std::optional<std::string> playerPlayFabId;
    std::optional<std::string> playerDisplayName;
    // The player's games as the service lists them; never fetched here.
    std::optional<platform::Json> games;
    int index = 0;
    int category = 0;
    std::string randomCreatorPlayFabId = "RANDOM0000000000";
    std::string GoogleProjectId = "000000000000";

    static constexpr const char* connectionErrorCall = "ShowConnectionError";

    virtual void CheckIfAccountExists();
    virtual void checkIfDisplayNameIsSet() {}
    [[nodiscard]] virtual std::optional<std::string> getPlayerDisplayName() const {
        return playerDisplayName;
    }
    virtual void CreateNewAccount(const std::string& name) { static_cast<void>(name); }
    virtual void SetDisplayName(const std::string& name) { static_cast<void>(name); }
    virtual void getCloudScriptURL(bool toGetGames) { static_cast<void>(toGetGames); }
    virtual void GetGames() {}
    virtual void getGamesCallback() {}
    void resetGames();
    // The rows of `games` for `playerPlayFabId`. They stay the client's, and stay as they are
    // until `games` or `playerPlayFabId` changes: the overlay and each refresh ask for all three
    // and hand them on at once.
    [[nodiscard]] const platform::Json& GetOpenGames();
    [[nodiscard]] const platform::Json& GetWaitingGames();
    [[nodiscard]] const platform::Json& GetFinishedGames();
    virtual void GetDisplayNamesForOverview(const platform::Json& openGames,
                                            const platform::Json& waitingGames,
                                            const platform::Json& finishedGames, bool loading);
    virtual void getDisplayName(const std::string& playFabId, const platform::Json& waitingGames,
                                const platform::Json& openGames,
                                const platform::Json& finishedGames, bool loading);
    virtual void checkIfSearchedPlayerExists(const std::string& searchedName) {
        static_cast<void>(searchedName);
    }
    virtual void startNewGame(const std::string& opponentName) { static_cast<void>(opponentName); }
    virtual void updateGames(bool playerSearch, bool randomSearch);
    virtual void searchForRandomPlayer(bool existed_before) { static_cast<void>(existed_before); }
    virtual void getNewestGame() {}
    virtual void cancelRandomSearch() {}
    [[nodiscard]] virtual std::optional<std::string> getPlayerPlayFabId() const {
        return playerPlayFabId;
    }
    virtual void getOpponentNameForGoingDirectInGame(const std::string& opponentDisplayName) {
        static_cast<void>(opponentDisplayName);
    }
    virtual void getGameInfoForGoingDirectInGame(const std::string& opponentPlayFabId) {
        static_cast<void>(opponentPlayFabId);
    }
    virtual void sendNewGamePushNote(const std::string& enemyPlayFabId,
                                     const std::string& playerName);
    virtual void setUpPushNotifications() {}
    virtual void OnPushReceived(const std::string& message) { static_cast<void>(message); }
    virtual void OnGCMReady(bool status) { static_cast<void>(status); }
    virtual void OnGCMRegistration(const std::string& id, const std::string& error);

    void makeMove(const std::string& opponentPlayFabId, const std::string& playerPlayFabId,
                  const platform::Json& playerDataJSON, const platform::Json& opponentDataJSON,
                  MultiPlayerGame_Controller& multiPlayerGame_Controller) override;
    void getGameInfos(const std::string& opponentPlayFabId, const std::string& myPlayFabId,
                      MultiPlayerGame_Controller& multiPlayerGame_Controller) override;
    void finishGame(const std::string& enemyPlayFabId, const std::string& playerPlayFabId,
                    const platform::Json& playerGameInfo, const platform::Json& enemyGameInfo,
                    bool myTurn, bool firstTime,
                    MultiPlayerGame_Controller& multiPlayerGame_Controller) override;
    void OfferRematch(const std::string& playerPlayFabid, const std::string& opponentPlayFabId,
                      MultiPlayerGame_Controller& multiPlayerGame_Controller) override;
    void sendMovePushNote(const std::string& enemyPlayFabId,
                          MultiPlayerGame_Controller& multiPlayerGame_Controller) override;

    void setMultiPlayerLoading_Controller(Brontix::MultiPlayerLoadingController* overlay);
    void setMultiPlayerMenu_Controller(MultiPlayerMenu_Controller* overview);
    void setMultiPlayerMenuSearchPlayer_Controller(MultiPlayerMenuSearchPlayer_Controller* search);
    void setRandomPlayerSearch_Controller(RandomPlayerSearch_Controller* random);

    // Points the client and this visit's overlay and overview at each other.
    void ConnectLobby(Brontix::MultiPlayerLoadingController* overlay,
                      MultiPlayerMenu_Controller* overview);

protected:
    void Wake() override;

private:
    FilteredGameList filtered_;
};
