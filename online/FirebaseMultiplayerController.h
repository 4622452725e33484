#pragma once

#include <optional>
#include <string>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Routine.h"
#include "foundation/enums/MultiplayerGameType.h"
#include "foundation/events/AccountEvents.h"
#include "foundation/events/CloudEvents.h"
#include "foundation/events/InboxEvents.h"
#include "foundation/events/LobbyEvents.h"
#include "foundation/events/OnlineMatchEvents.h"
#include "foundation/events/TableEvents.h"
#include "online/FirebaseAuthController.h"
#include "online/NetworkingController.h"

namespace Marrowgate::Controllers {

// How the current online match came about (the lobby sets it; one value per runtime).
using MultiplayerGameType = Marrowgate::Enums::MultiplayerGameType;

// The online coordinator: turns the bus events of the menus, the lobby, the account popups, the
// online table, the finish popup and the inbox listener into calls on the game-server client and
// the authentication controller, into the stored match identities ("MasterId", "OpponentId",
// "PlayerId", "PlayerName", "Multiplayer") and into the switch to "Game". One instance for the
// run, on the kept online object, so its handlers stay while the table scene runs.
//
// Start-up: 1 s of game time after it starts it starts the authentication controller and counts
// as connected (CheckIsConnectedEvent is answered from then on, unless that start-up failed).
// The stored "PlayerId" follows the signed-in user: at every new user with a stored display
// name, the name is sent again for that user. A deal that arrives during an online match while
// no table listens yet is kept and handed to the table when it says it listens.
class FirebaseMultiplayerController : public engine::Component {
public:
    engine::Handle<NetworkingController> networkingController;
    engine::Handle<FirebaseControllers::FirebaseAuthController> firebaseAuthController;

    [[nodiscard]] static FirebaseMultiplayerController* Instance();

    // The process-wide match kind of the current runtime.
    [[nodiscard]] static MultiplayerGameType GetMultiplayerGameType();
    static void SetMultiplayerGameType(MultiplayerGameType type);

    [[nodiscard]] bool IsConnected() const { return isConnected_; }
    [[nodiscard]] bool RematchOffered() const { return rematchOffered_; }
    [[nodiscard]] bool EnemyRematchOffered() const { return enemyRematchOffered_; }
    [[nodiscard]] bool ReSignIn() const { return reSignIn_; }
    [[nodiscard]] bool RematchPollRunning() const { return rematchPoll_.Running(); }

    // Called by the leaderboard screen when it starts; the answer comes as
    // LeaderboardPlayersEvent.
    void GetLeaderboardPlayers();
    // The online table calls this once it listens for deals: a deal kept meanwhile is raised
    // again now.
    void OnlineTableListening();
    [[nodiscard]] bool HasKeptDeal() const { return keptDeal_.has_value(); }

    // Plain forwards that nothing calls.
    void SetDisplayName(const std::string& name, const std::string& flag);
    void SearchForRandomPlayer();
    void cancelRandomSearch();
    void SignOut();
    [[nodiscard]] const std::string& getPlayerDisplayName() const { return playerDisplayName_; }

    // The handlers, one per bus event.
    void LoginDataHandler(const EventManagement::GameEvents::LoginDataEvent& e);
    void RegisterDataHandler(const EventManagement::GameEvents::RegisterDataEvent& e);
    void ForgotDataHandler(const EventManagement::GameEvents::ForgotDataEvent& e);
    void MultiplayerClickedHandler(const EventManagement::GameEvents::MultiplayerClickedEvent& e);
    void SetPlayerNameHandler(const EventManagement::GameEvents::SetPlayerNameEvent& e);
    void SearchRandomOpponentHandler(
        const EventManagement::GameEvents::SearchRandomOpponentEvent& e);
    void CancelGameHandler(const EventManagement::CancelGameEvent& e);
    void OpponentFoundHandler(const EventManagement::GameEvents::OpponentFoundEvent& e);
    void SendDeckCardsHandler(const EventManagement::GameEvents::SendDeckCardsEvent& e);
    void SendMoveHandler(const EventManagement::GameEvents::SendMoveEvent& e);
    void SignInHandler(const EventManagement::GameEvents::SignInEvent& e);
    void CheckIsConnectedHandler(const EventManagement::GameEvents::CheckIsConnectedEvent& e);
    void RematchButtonClickedHandler(
        const EventManagement::GameEvents::RematchButtonClickedEvent& e);
    void StartingRematchHandler(const EventManagement::GameEvents::StartingRematchEvent& e);
    void RematchOfferedHandler(const EventManagement::GameEvents::RematchOfferedEvent& e);
    void SignOutHandler(const EventManagement::GameEvents::SignOutEvent& e);
    void SignedUpHandler(const EventManagement::GameEvents::SignedUpEvent& e);
    void CreateNotificationHandler(const EventManagement::GameEvents::CreateNotificationEvent& e);
    void SignedInUserHandler(const EventManagement::GameEvents::SignedInUserEvent& e);
    void CheckUniqueNameHandler(const EventManagement::GameEvents::CheckUniqueNameEvent& e);
    void MatchTimeOutHandler(const EventManagement::GameEvents::MatchTimeOutEvent& e);
    void SetFinishFormHandler(const EventManagement::GameEvents::SetFinishFormEvent& e);
    void CreateMatchHandler(const EventManagement::GameEvents::CreateMatchEvent& e);
    void GetMatchListHandler(const EventManagement::GameEvents::GetMatchListEvent& e);
    void StartMatchHandler(const EventManagement::GameEvents::StartMatchEvent& e);
    void SignedInHandler(const EventManagement::GameEvents::SignedInEvent& e);
    void CancelMatchHandler(const EventManagement::GameEvents::CancelMatchEvent& e);
    // The user follow and the kept deal.
    void StartListeningHandler(const EventManagement::GameEvents::StartListeningEvent& e);
    void SetGameCardsHandler(const EventManagement::GameEvents::SetGameCardsEvent& e);

protected:
    void Wake() override;
    void Start() override;
    void BecameActive() override;
    void BecameInactive() override;
    void ApplicationQuit() override;

private:
    engine::Routine StartUp();
    engine::Routine RematchStatusPoll();
    void StartRematchPoll();
    [[nodiscard]] bool InOnlineMatch() const;
    [[nodiscard]] bool IsMaster() const;
    [[nodiscard]] NetworkingController* Client() const;
    [[nodiscard]] FirebaseControllers::FirebaseAuthController* Auth() const;
    template <class Listen>
    void EachListener(Listen&& listen);

    bool isConnected_ = false;
    bool rematchOffered_ = false;
    bool enemyRematchOffered_ = false;
    bool reSignIn_ = false;
    std::string playerDisplayName_;
    engine::RoutineHandle rematchPoll_;
    std::optional<EventManagement::GameEvents::SetGameCardsEvent> keptDeal_;
};

}  // namespace Marrowgate::Controllers
