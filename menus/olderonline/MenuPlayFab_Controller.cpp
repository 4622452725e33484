/*
 * Keeps the older lobby's game list and hands out its rows, and links the client to the screens of
 * the current visit. The rows come from `games` and `playerPlayFabId` through `filtered_`, which
 * is brought up to date on each request, so neither field needs a notification when it changes.
 * The online operations take their arguments and drop them. The one answer given is the connection
 * error, which reaches an overlay only if one has been set by the time the delayed call runs.
 */
#include "menus/olderonline/MenuPlayFab_Controller.h"

#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "menus/olderonline/MultiPlayerLoadingController.h"
#include "menus/olderonline/MultiPlayerMenuSearchPlayer_Controller.h"
#include "menus/olderonline/MultiPlayerMenu_Controller.h"
#include "menus/olderonline/RandomPlayerSearch_Controller.h"

// Keeps the whole owner object, not just this component, so `games` and `filtered_` outlive a
// scene change and are dropped only when replaced or reset.
void MenuPlayFab_Controller::Wake() {
    Owner().KeepAcrossLoads();
}

void MenuPlayFab_Controller::CheckIfAccountExists() {
    GetRuntime().Log().Warning("Older online client: no online service answers");
    // Answered after the call has returned, as a service's answer would be.
    engine::Handle<MenuPlayFab_Controller> self(this);
    // The lambda holds a handle instead of `this` and looks up the client, then its overlay, when
    // it runs: either may be gone by then, and nothing is shown in that case. An overlay connected
    // after the request but before the call still gets the error.
    CallLater(connectionErrorCall, 0.0, [self] {
        MenuPlayFab_Controller* client = self.Get();
        if (auto* overlay =
                client != nullptr ? client->multiPlayerLoading_Controller.Get() : nullptr) {
            overlay->ShowConnectionError();
        }
    });
}

// The rows and documents of the list go with it, when the overview closes: the next visit's first
// list is then read without letting the last one's go on the way.
void MenuPlayFab_Controller::resetGames() {
    // `games` becomes none rather than an empty list, the same state as before a first fetch. The
    // player's id and name stay, since they belong to the client and not to the visit.
    games.reset();
    index = 0;
    // Rows handed out earlier by reference must not be used past this point.
    filtered_ = FilteredGameList();
}

// Each of the three getters updates before it reads, so they can be called in any order and any
// one of them alone. The result is a reference to rows held by `filtered_`, not a copy: a caller
// that needs them after `games` or the player changes has to copy them.
const platform::Json& MenuPlayFab_Controller::GetOpenGames() {
    filtered_.Update(games, playerPlayFabId, &GetRuntime().Log());
    return filtered_.Rows(gamelist::Kind::Open);
}

const platform::Json& MenuPlayFab_Controller::GetWaitingGames() {
    filtered_.Update(games, playerPlayFabId, &GetRuntime().Log());
    return filtered_.Rows(gamelist::Kind::Waiting);
}

const platform::Json& MenuPlayFab_Controller::GetFinishedGames() {
    filtered_.Update(games, playerPlayFabId, &GetRuntime().Log());
    return filtered_.Rows(gamelist::Kind::Finished);
}

void MenuPlayFab_Controller::GetDisplayNamesForOverview(const platform::Json& openGames,
                                                        const platform::Json& waitingGames,
                                                        const platform::Json& finishedGames,
                                                        bool loading) {
    static_cast<void>(openGames);
    static_cast<void>(waitingGames);
    static_cast<void>(finishedGames);
    static_cast<void>(loading);
}

// The lists arrive here with waiting before open, while GetDisplayNamesForOverview takes open
// first. All are of the same type, so a swapped pair would compile unnoticed. The call is virtual,
// so an override of that operation is reached from here too.
void MenuPlayFab_Controller::getDisplayName(const std::string& playFabId,
                                            const platform::Json& waitingGames,
                                            const platform::Json& openGames,
                                            const platform::Json& finishedGames, bool loading) {
    static_cast<void>(playFabId);
    GetDisplayNamesForOverview(openGames, waitingGames, finishedGames, loading);
}

void MenuPlayFab_Controller::updateGames(bool playerSearch, bool randomSearch) {
    static_cast<void>(playerSearch);
    static_cast<void>(randomSearch);
}

void MenuPlayFab_Controller::sendNewGamePushNote(const std::string& enemyPlayFabId,
                                                 const std::string& playerName) {
    static_cast<void>(enemyPlayFabId);
    static_cast<void>(playerName);
}

void MenuPlayFab_Controller::OnGCMRegistration(const std::string& id, const std::string& error) {
    static_cast<void>(id);
    static_cast<void>(error);
}

// Like the other table operations below, this calls nothing on the controller passed in, so the
// table gets no answer from it.
void MenuPlayFab_Controller::makeMove(const std::string& opponentPlayFabId,
                                      const std::string& playerPlayFabIdOfMove,
                                      const platform::Json& playerDataJSON,
                                      const platform::Json& opponentDataJSON,
                                      MultiPlayerGame_Controller& multiPlayerGame_Controller) {
    static_cast<void>(opponentPlayFabId);
    static_cast<void>(playerPlayFabIdOfMove);
    static_cast<void>(playerDataJSON);
    static_cast<void>(opponentDataJSON);
    static_cast<void>(multiPlayerGame_Controller);
}

void MenuPlayFab_Controller::getGameInfos(const std::string& opponentPlayFabId,
                                          const std::string& myPlayFabId,
                                          MultiPlayerGame_Controller& multiPlayerGame_Controller) {
    static_cast<void>(opponentPlayFabId);
    static_cast<void>(myPlayFabId);
    static_cast<void>(multiPlayerGame_Controller);
}

void MenuPlayFab_Controller::finishGame(const std::string& enemyPlayFabId,
                                        const std::string& playerPlayFabIdOfMatch,
                                        const platform::Json& playerGameInfo,
                                        const platform::Json& enemyGameInfo, bool myTurn,
                                        bool firstTime,
                                        MultiPlayerGame_Controller& multiPlayerGame_Controller) {
    static_cast<void>(enemyPlayFabId);
    static_cast<void>(playerPlayFabIdOfMatch);
    static_cast<void>(playerGameInfo);
    static_cast<void>(enemyGameInfo);
    static_cast<void>(myTurn);
    static_cast<void>(firstTime);
    static_cast<void>(multiPlayerGame_Controller);
}

void MenuPlayFab_Controller::OfferRematch(const std::string& playerPlayFabid,
                                          const std::string& opponentPlayFabId,
                                          MultiPlayerGame_Controller& multiPlayerGame_Controller) {
    static_cast<void>(playerPlayFabid);
    static_cast<void>(opponentPlayFabId);
    static_cast<void>(multiPlayerGame_Controller);
}

void MenuPlayFab_Controller::sendMovePushNote(
    const std::string& enemyPlayFabId, MultiPlayerGame_Controller& multiPlayerGame_Controller) {
    static_cast<void>(enemyPlayFabId);
    static_cast<void>(multiPlayerGame_Controller);
}

// Sets the client's side only; ConnectLobby also sets the overlay's link back.
void MenuPlayFab_Controller::setMultiPlayerLoading_Controller(
    Brontix::MultiPlayerLoadingController* overlay) {
    multiPlayerLoading_Controller = overlay;
}

// Both handles are overwritten even by null, so a visit without one of the screens does not keep
// the previous visit's. Only the link back needs the null check, as it is written into the screen
// itself.
void MenuPlayFab_Controller::ConnectLobby(Brontix::MultiPlayerLoadingController* overlay,
                                          MultiPlayerMenu_Controller* overview) {
    multiPlayerLoading_Controller = overlay;
    multiPlayerMenu_Controller = overview;
    if (overlay != nullptr) {
        overlay->MenuPlayFab_Controller = this;
    }
    if (overview != nullptr) {
        overview->menuPlayFab_Controller = this;
    }
}

void MenuPlayFab_Controller::setMultiPlayerMenu_Controller(MultiPlayerMenu_Controller* overview) {
    multiPlayerMenu_Controller = overview;
}

// The two search screens are not part of ConnectLobby; this setter and the next store the client's
// link to them and leave the screen's own fields alone.
void MenuPlayFab_Controller::setMultiPlayerMenuSearchPlayer_Controller(
    MultiPlayerMenuSearchPlayer_Controller* search) {
    multiPlayerMenuSearchPlayer_Controller = search;
}

void MenuPlayFab_Controller::setRandomPlayerSearch_Controller(
    RandomPlayerSearch_Controller* random) {
    randomPlayerSearch_Controller = random;
}
