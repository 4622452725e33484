#pragma once

#include <optional>
#include <string>

#include "engine/Handle.h"
#include "engine/Routine.h"
#include "platform/Json.h"
#include "table/older/OlderTableController.h"
#include "table/olderonline/MatchDocument.h"
#include "table/olderonline/OlderOnlineClient.h"

class Sync_Controller;
namespace Brontix {
class ConnectionErrorController;
class GameOverviewController;
}  // namespace Brontix

// The older online table: a match kept as documents, one per side, that the devices hand each
// other through the older online client. The table opens a stored document, replays the
// opponent's move it holds, lets the player make one move, hands the rebuilt documents to the
// client and then asks the client every 1.5 s of game time for the opponent's answer; only an
// answer that names the player in "turn" is played, any other asks again (no timeout).
//
// The match is the shared engine's, resumed from the document: this device deals the rounds of
// a game from the stored deck (the round's last mover first, so both devices give the same cards
// to the same side), deals the next game itself (a uniform shuffle) when the opponent has not
// already dealt it, and takes the opponent's deal ("nextRound") unchanged otherwise; the dealer
// changes with every game. Every document and answer comes from the other device and is checked
// before it touches a place (ReadMatchDocument, then the engine); one that cannot be played is
// logged, shows the connection-error panel and is not handed on. The back arrow and both finish
// buttons lead to "MainMenu" with the carrier's returnFromSinglePlayer false.
class MultiPlayerGame_Controller : public OlderTableController {
public:
    static constexpr double PollSeconds = 1.5;
    static constexpr double EnemyMoveDelaySeconds = 1.0;

    platform::Json game = platform::Json::object();
    engine::Handle<Brontix::GameOverviewController> gameOverviewController;
    zumbra::rules::CardList playedCards;
    // The opponent's move waiting in the opened document or the opponent's deal, hand card first.
    std::optional<zumbra::rules::CardList> enemyInitMove;
    engine::Handle<Sync_Controller> sync_Controller;
    std::string opponentPlayFabId, playerPlayFabId;
    OlderOnlineClient menuPlayFab_Controller;
    bool iAmDealer = false;
    bool firstMoveOfRound = false;
    // The next game as the opponent dealt it, taken when this game ends.
    std::optional<platform::Json> nextRoundJSON;
    bool firstTime = true;
    std::string enemyName;
    engine::Handle<Brontix::ConnectionErrorController> connectionError_Controller;
    std::string playerName;

    void initGame();
    void finishGame(bool firstTimeOfFinish) override;
    void finishFormBackButtonClicked() override;
    void finishFormRematchButtonClicked() override;
    // The client's answer to the poll.
    void searchForEnemyMoveCallback(const platform::Json& gameInfos);
    // Shows the connection-error panel and stops the table: cards and back arrow off, no poll.
    void showConnectionError();

    // The header's game (the engine's, which the header shows).
    [[nodiscard]] int getGame() const;
    [[nodiscard]] std::string getDealerPlayFabId() const;
    // What the documents are built from: the engine's table from this player's side.
    [[nodiscard]] MatchDocumentSource DocumentSource() const;
    // True once a document or answer could not be played; the table then waits for the exit.
    [[nodiscard]] bool Failed() const { return failed_; }
    [[nodiscard]] bool Polling() const { return polling_; }

    [[nodiscard]] const std::string& getPlayerName() const { return playerName; }
    [[nodiscard]] const zumbra::rules::CardList& getPlayedCards() const { return playedCards; }
    [[nodiscard]] const std::string& getOpponentPlayFabId() const { return opponentPlayFabId; }
    [[nodiscard]] const std::string& getPlayerPlayFabId() const { return playerPlayFabId; }
    [[nodiscard]] const std::array<Object, 3>& getPlaces() const { return places; }
    [[nodiscard]] bool getIMadeLastMove() const { return iMadeLastMove; }
    void setConnectionError_Controller(engine::Handle<Brontix::ConnectionErrorController> value) {
        connectionError_Controller = value;
    }
    void setPlayerName(std::string value) { playerName = std::move(value); }
    void setEnemyName(std::string value) { enemyName = std::move(value); }
    void setMenuPlayFab_Controller(OlderOnlineClient value) { menuPlayFab_Controller = value; }
    void setGame(platform::Json value) { game = std::move(value); }
    void setGameOverviewController(engine::Handle<Brontix::GameOverviewController> value) {
        gameOverviewController = value;
    }
    void setSync_Controller(engine::Handle<Sync_Controller> value) { sync_Controller = value; }
    void setOpponentPlayFabId(std::string value) { opponentPlayFabId = std::move(value); }
    void setPlayerPlayFabId(std::string value) { playerPlayFabId = std::move(value); }

    // IPlayerGameController
    void ShowDealerCoinFinished() override;
    void SetTurnArrow() override;
    void NextRound() override;
    void HideCardsCallback() override;

protected:
    [[nodiscard]] Brontix::GameOverviewController* Header() const override {
        return gameOverviewController.Get();
    }
    void OwnMovePlayed(const zumbra::rules::Move& move) override;
    [[nodiscard]] bool TakesMoves() const override { return !failed_; }
    void TurnGiven(bool playerTurn) override;
    void distributeNewCards() override;
    [[nodiscard]] const char* LogName() const override { return "Older online table"; }

private:
    static engine::Routine SearchForEnemyMove(engine::Handle<MultiPlayerGame_Controller> self);
    static engine::Routine DoEnemyMove(engine::Handle<MultiPlayerGame_Controller> self);
    void searchForEnemyMove();
    void doEnemyMove(zumbra::rules::CardList move);
    // The opponent deals the next game: its deal taken as this device's next game.
    void TakeOpponentsDeal();
    void DealNextGame();
    void UpdateDocuments();
    void HandOver();
    void Refuse(const std::string& what);
    void GiveTurnToPlayer();

    // The player's last move as played, hand card first: what the documents carry.
    zumbra::rules::CardList lastOwnMove_;
    bool failed_ = false;
    bool polling_ = false;
    bool awaitingAnswer_ = false;
};

// The back arrow of the older online table: back to "MainMenu", whose older menu then reopens
// its online overlay; nothing while a full-screen advert shows.
class MultiPlayerBackArrowController : public engine::Component {
protected:
    void Released() override;
};
