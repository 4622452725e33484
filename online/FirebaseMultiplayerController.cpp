/*
 * Links the game's event bus to online play: it listens for requests from the screens and results
 * from the services, and passes them to the authentication controller or the networking client.
 * Most handlers are thin, fetching the collaborator afresh and doing nothing with it when it is
 * null. What must be known across scenes, such as the match flag, the player's identifier and the
 * opponent, goes through the preferences store, while the rematch flags, the pending re-sign-in
 * and an early deal stay in memory. A match begins when an opponent is found, which fills those
 * preferences before the "Game" scene loads. After a sign-out the player is signed in anonymously
 * again and the stored name is sent for the new user.
 */
#include "online/FirebaseMultiplayerController.h"

#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "foundation/bus/EventManager.h"
#include "foundation/helpers/KeptInstance.h"
#include "online/FirebaseUtil.h"
#include "online/IdentifierRule.h"
#include "online/OnlineBus.h"
#include "platform/cloud/Analytics.h"

namespace Marrowgate::Controllers {

namespace {

using EventManagement::Listener;
using namespace EventManagement::GameEvents;

// These strings are keys in the preferences store, so changing one would orphan the values already
// saved under it. FlagName and GameId are read here but not written.
constexpr std::string_view kMultiplayer = "Multiplayer";
constexpr std::string_view kPlayerId = "PlayerId";
constexpr std::string_view kPlayerName = "PlayerName";
constexpr std::string_view kFlagName = "FlagName";
constexpr std::string_view kMasterId = "MasterId";
constexpr std::string_view kOpponentId = "OpponentId";
constexpr std::string_view kGameId = "GameId";
constexpr std::string_view kOpponentName = "OpponentName";
// Compared with the whole notification text, so a message that differs in a single character is
// shown as it came instead of being replaced by the app's own wording.
constexpr std::string_view kBadEmailFormat = "The email address is badly formatted.";
constexpr double kStartUpDelaySeconds = 1.0;
constexpr double kRematchPollSeconds = 5.0;

}  // namespace

FirebaseMultiplayerController* FirebaseMultiplayerController::Instance() {
    return Marrowgate::Helpers::KeptInstance<FirebaseMultiplayerController>::Find();
}

MultiplayerGameType FirebaseMultiplayerController::GetMultiplayerGameType() {
    return Marrowgate::Enums::CurrentMultiplayerGameType::Get(engine::Runtime::Current());
}

void FirebaseMultiplayerController::SetMultiplayerGameType(MultiplayerGameType type) {
    Marrowgate::Enums::CurrentMultiplayerGameType::Set(engine::Runtime::Current(), type);
}

void FirebaseMultiplayerController::Wake() {
    Marrowgate::Helpers::KeptInstance<FirebaseMultiplayerController>::Claim(*this);
}

// The one list of handlers, walked for both adding and removing, so the two cannot drift apart. A
// new handler belongs here; left out, it compiles but is never called. The callback is generic
// because every Listener is a distinct type, made from the handler's address.
template <class Listen>
void FirebaseMultiplayerController::EachListener(Listen&& listen) {
    using C = FirebaseMultiplayerController;
    listen(Listener<&C::LoginDataHandler>(this));
    listen(Listener<&C::RegisterDataHandler>(this));
    listen(Listener<&C::ForgotDataHandler>(this));
    listen(Listener<&C::MultiplayerClickedHandler>(this));
    listen(Listener<&C::SetPlayerNameHandler>(this));
    listen(Listener<&C::SearchRandomOpponentHandler>(this));
    listen(Listener<&C::CancelGameHandler>(this));
    listen(Listener<&C::OpponentFoundHandler>(this));
    listen(Listener<&C::SendDeckCardsHandler>(this));
    listen(Listener<&C::SendMoveHandler>(this));
    listen(Listener<&C::SignInHandler>(this));
    listen(Listener<&C::CheckIsConnectedHandler>(this));
    listen(Listener<&C::RematchButtonClickedHandler>(this));
    listen(Listener<&C::StartingRematchHandler>(this));
    listen(Listener<&C::RematchOfferedHandler>(this));
    listen(Listener<&C::SignOutHandler>(this));
    listen(Listener<&C::SignedUpHandler>(this));
    listen(Listener<&C::CreateNotificationHandler>(this));
    listen(Listener<&C::SignedInUserHandler>(this));
    listen(Listener<&C::CheckUniqueNameHandler>(this));
    listen(Listener<&C::MatchTimeOutHandler>(this));
    listen(Listener<&C::SetFinishFormHandler>(this));
    listen(Listener<&C::CreateMatchHandler>(this));
    listen(Listener<&C::GetMatchListHandler>(this));
    listen(Listener<&C::StartMatchHandler>(this));
    listen(Listener<&C::SignedInHandler>(this));
    listen(Listener<&C::CancelMatchHandler>(this));
    listen(Listener<&C::StartListeningHandler>(this));
    listen(Listener<&C::SetGameCardsHandler>(this));
}

void FirebaseMultiplayerController::BecameActive() {
    auto& bus = GetRuntime().Get<EventManagement::EventManager>();
    EachListener([&bus](auto listener) { bus.AddListener(listener); });
}

// The listeners passed here are newly built, not the objects given to AddListener, so removal
// relies on the same handler and the same object identifying a registration.
void FirebaseMultiplayerController::BecameInactive() {
    auto& bus = GetRuntime().Get<EventManagement::EventManager>();
    EachListener([&bus](auto listener) { bus.RemoveListener(listener); });
}

void FirebaseMultiplayerController::Start() {
    StartRoutine(StartUp());
}

engine::Routine FirebaseMultiplayerController::StartUp() {
    co_await engine::WaitGameSeconds(kStartUpDelaySeconds);
    if (auto* auth = Auth()) {
        auth->StartUpFirebase();
    }
    // Set once start-up has been requested, not once it has succeeded; CheckIsConnectedHandler
    // therefore also asks the authentication controller whether the check failed.
    isConnected_ = true;
}

// The match flag lives in the preferences, which outlast the run. Left at 1, the next start would
// take itself to be in an online match, and InOnlineMatch would let rematch, finish and deal
// handling through.
void FirebaseMultiplayerController::ApplicationQuit() {
    OnlineBus::Preferences(GetRuntime()).SetInt(kMultiplayer, 0);
}

// The reference set on this component wins, and the kept instance is the fallback. Either may be
// missing, so callers test the result and look it up again at each use instead of storing the
// pointer.
NetworkingController* FirebaseMultiplayerController::Client() const {
    NetworkingController* client = networkingController.Get();
    return client != nullptr ? client : NetworkingController::Instance();
}

FirebaseControllers::FirebaseAuthController* FirebaseMultiplayerController::Auth() const {
    auto* auth = firebaseAuthController.Get();
    return auth != nullptr ? auth : FirebaseControllers::FirebaseAuthController::Instance();
}

bool FirebaseMultiplayerController::InOnlineMatch() const {
    return OnlineBus::Preferences(GetRuntime()).GetInt(kMultiplayer, 0) == 1;
}

// OpponentFoundHandler stores MasterId, while PlayerId follows the signed-in user. The comparison
// holds only while PlayerId is current, which is why the sign-in handlers below rewrite it when
// the user changes.
bool FirebaseMultiplayerController::IsMaster() const {
    const auto& preferences = OnlineBus::Preferences(GetRuntime());
    return preferences.GetString(kMasterId) == preferences.GetString(kPlayerId);
}

void FirebaseMultiplayerController::GetLeaderboardPlayers() {
    if (auto* client = Client()) {
        client->GetLeaderBoardPlayers();
    }
}

// Called when the table is ready for the deal that SetGameCardsHandler may have kept; without one
// it does nothing, so a repeated call is harmless.
void FirebaseMultiplayerController::OnlineTableListening() {
    if (!keptDeal_) {
        return;
    }
    const SetGameCardsEvent deal = std::move(*keptDeal_);
    // Emptied before the raise because this controller listens to the same event. If its handler
    // kept the deal again during the raise, a reset afterwards would throw that copy away.
    keptDeal_.reset();
    OnlineBus::Raise(GetRuntime(), deal);
}

void FirebaseMultiplayerController::SetDisplayName(const std::string& name,
                                                   const std::string& flag) {
    if (auto* client = Client()) {
        client->SetDisplayNameAsync(name, flag);
    }
}

void FirebaseMultiplayerController::SearchForRandomPlayer() {
    if (auto* client = Client()) {
        client->SearchRandomGameAsync();
    }
}

void FirebaseMultiplayerController::cancelRandomSearch() {
    if (auto* client = Client()) {
        client->CancelRandomSearch();
    }
}

// Unlike SignOutHandler, this neither signs in again nor marks a re-sign-in, so the player stays
// signed out.
void FirebaseMultiplayerController::SignOut() {
    if (auto* auth = Auth()) {
        auth->SignOut();
    }
}

void FirebaseMultiplayerController::LoginDataHandler(const LoginDataEvent& e) {
    if (auto* auth = Auth()) {
        auth->SigninWithEmailAsync(e.UserEmail, e.UserPassword);
    }
}

void FirebaseMultiplayerController::RegisterDataHandler(const RegisterDataEvent& e) {
    if (auto* auth = Auth()) {
        auth->CreateUserWithEmailAsync(e.Username, e.UserEmail, e.UserPassword);
    }
}

void FirebaseMultiplayerController::ForgotDataHandler(const ForgotDataEvent& e) {
    if (auto* auth = Auth()) {
        auth->ForgotPasswordAsync(e.UserEmail);
    }
}

// A stored player name means the account form was already completed, so nothing happens. Otherwise
// the anonymous sign-in starts while the player fills in the form, and the form does not wait for
// it.
void FirebaseMultiplayerController::MultiplayerClickedHandler(const MultiplayerClickedEvent&) {
    if (OnlineBus::Preferences(GetRuntime()).HasKey(kPlayerName)) {
        return;
    }
    if (auto* auth = Auth()) {
        auth->SigninAnonymouslyAsync();
    }
    OnlineBus::ShowPopup(GetRuntime(), "PopupNewAccountForm");
}

void FirebaseMultiplayerController::SetPlayerNameHandler(const SetPlayerNameEvent& e) {
    platform::PreferencesStore& preferences = OnlineBus::Preferences(GetRuntime());
    auto* auth = Auth();
    // UserID is empty until the sign-in finishes, so a quickly entered name can store an empty
    // PlayerId. The StartListeningEvent of the new user then differs from it, and
    // StartListeningHandler stores the real identifier and sends the name again.
    preferences.SetString(kPlayerId, auth != nullptr ? auth->UserID() : std::string());
    if (auto* client = Client()) {
        client->SetDisplayNameAsync(e.PlayerName, e.Flag);
    }
    preferences.SetString(kPlayerName, e.PlayerName);
}

void FirebaseMultiplayerController::SearchRandomOpponentHandler(const SearchRandomOpponentEvent&) {
    OnlineBus::ShowPopup(GetRuntime(), "PopupSearchingPlayer");
    if (auto* client = Client()) {
        client->SearchRandomGameAsync();
    }
}

void FirebaseMultiplayerController::CancelGameHandler(const EventManagement::CancelGameEvent&) {
    if (auto* client = Client()) {
        client->CancelRandomSearch();
    }
}

void FirebaseMultiplayerController::OpponentFoundHandler(const OpponentFoundEvent& e) {
    engine::Runtime& runtime = GetRuntime();
    platform::PreferencesStore& preferences = OnlineBus::Preferences(runtime);
    // Rematch flags belong to the previous match. Clearing them also lets a poll that is still
    // running end at its next wake-up.
    enemyRematchOffered_ = false;
    rematchOffered_ = false;
    preferences.SetString(kMasterId, e.MasterId);
    preferences.SetString(kOpponentId, e.OpponentId);
    // The name of the last opponent must not show for this one while the answer is on its way.
    preferences.DeleteKey(kOpponentName);
    // A deal kept for an earlier match must not reach the table of this one.
    keptDeal_.reset();
    if (auto* client = Client()) {
        client->GetDisplayNameAsync(e.OpponentId);
    }
    // Must be set before the scene loads: SetGameCardsHandler keeps a deal that arrives ahead of
    // the table only while this flag is 1.
    preferences.SetInt(kMultiplayer, 1);
    const MultiplayerGameType kind = Marrowgate::Enums::CurrentMultiplayerGameType::Get(runtime);
    if (kind != MultiplayerGameType::None) {
        if (auto* analytics = FirebaseUtil::AnalyticsIfSafe()) {
            analytics->LogEvent("Multiplayer", Marrowgate::Enums::MultiplayerGameTypeName(kind),
                                platform::cloud::AnalyticsValue(std::string("Started")));
        }
    }
    runtime.Scenes().Load("Game");
}

void FirebaseMultiplayerController::SendDeckCardsHandler(const SendDeckCardsEvent& e) {
    if (auto* client = Client()) {
        client->SendDeckCards(e.DeckCards, e.OpponentCards, e.PlayerCards);
    }
}

// Joins the names of the selected cards' objects with commas in selection order. Cards named A and
// B with a vanished card between them give "A,B": the empty reference is skipped before the comma
// is added, so no gap appears. If nothing remains, no move is sent.
void FirebaseMultiplayerController::SendMoveHandler(const SendMoveEvent& e) {
    std::string move;
    for (const auto& card : e.SelectedCards) {
        const engine::Component* component = card.Get();
        if (component == nullptr) {
            continue;
        }
        if (!move.empty()) {
            move.push_back(',');
        }
        move += component->Owner().Name();
    }
    if (move.empty()) {
        return;
    }
    if (auto* client = Client()) {
        client->MakeMove(move);
    }
}

// A remembered account takes precedence, so a returning player gets the same user back; an
// anonymous sign-in serves everyone else.
void FirebaseMultiplayerController::SignInHandler(const SignInEvent&) {
    auto* auth = Auth();
    if (auth == nullptr) {
        return;
    }
    if (auth->HasRememberedAccount()) {
        auth->SignInWithRememberedAccount();
    } else {
        auth->SigninAnonymouslyAsync();
    }
}

// There is no negative answer: while unconnected, or after a failed check, the asker simply
// receives no event. A check still in progress counts as connected.
void FirebaseMultiplayerController::CheckIsConnectedHandler(const CheckIsConnectedEvent&) {
    // A start-up that failed leaves the app offline, so it must not look connected.
    const auto* auth = Auth();
    if (isConnected_ && (auth == nullptr || !auth->StartUpFailed())) {
        OnlineBus::Raise(GetRuntime(), FirebaseUtilInitializedEvent());
    }
}

void FirebaseMultiplayerController::RematchButtonClickedHandler(const RematchButtonClickedEvent&) {
    if (!InOnlineMatch()) {
        return;
    }
    auto* client = Client();
    // The first side to click makes an offer. If the opponent's offer has already arrived, the
    // same click accepts it instead. Both paths leave rematchOffered_ true, which is what keeps
    // the poll alive.
    if (!enemyRematchOffered_) {
        rematchOffered_ = true;
        if (client != nullptr) {
            client->OfferRematch();
        }
    } else {
        if (client != nullptr) {
            client->AcceptRematch();
        }
        rematchOffered_ = true;
    }
    // Just the master's side asks for the rematch status, so the two players do not both poll for
    // the same match.
    if (IsMaster()) {
        StartRematchPoll();
    }
}

void FirebaseMultiplayerController::StartRematchPoll() {
    // A second click while the poll runs must not start another one, or the status would be
    // requested twice per interval.
    if (!rematchPoll_.Running()) {
        rematchPoll_ = StartRoutine(RematchStatusPoll());
    }
}

engine::Routine FirebaseMultiplayerController::RematchStatusPoll() {
    for (;;) {
        GetRuntime().Log().Info("Check Rematch");
        co_await engine::WaitGameSeconds(kRematchPollSeconds);
        GetRuntime().Log().Info("Checking Rematch");
        // Tested after the wait, so a rematch that starts meanwhile costs no further request. With
        // a click at 0 s the checks fall at 5 s and 10 s; if StartingRematchEvent arrives at 7 s,
        // the wake-up at 10 s ends the routine without asking.
        if (!rematchOffered_) {
            co_return;
        }
        if (auto* client = Client()) {
            client->CheckRematchStatus();
        }
    }
}

void FirebaseMultiplayerController::StartingRematchHandler(const StartingRematchEvent&) {
    rematchOffered_ = false;
    enemyRematchOffered_ = false;
}

void FirebaseMultiplayerController::RematchOfferedHandler(const RematchOfferedEvent&) {
    enemyRematchOffered_ = true;
}

void FirebaseMultiplayerController::SignOutHandler(const SignOutEvent&) {
    if (auto* auth = Auth()) {
        auth->SignOut();
        auth->SigninAnonymouslyAsync();
    }
    // Until the next SignedInEvent this makes StartListeningHandler stand back, leaving
    // SignedInHandler to send the name for the new user.
    reSignIn_ = true;
}

void FirebaseMultiplayerController::SignedUpHandler(const SignedUpEvent&) {
    engine::Runtime& runtime = GetRuntime();
    auto* auth = Auth();
    const std::string userId = auth != nullptr ? auth->UserID() : std::string();
    OnlineBus::Raise(runtime, RestartListeningEvent(userId));
    platform::PreferencesStore& preferences = OnlineBus::Preferences(runtime);
    // Stored before the name is sent, and it also settles a later StartListeningEvent for this
    // user: the identifiers match, so the name is not sent a second time.
    preferences.SetString(kPlayerId, userId);
    if (auto* client = Client()) {
        client->SetDisplayNameAsync(preferences.GetString(kPlayerName),
                                    preferences.GetString(kFlagName));
    }
    runtime.Log().Info("SignedUpEvent");
}

void FirebaseMultiplayerController::CreateNotificationHandler(const CreateNotificationEvent& e) {
    engine::Runtime& runtime = GetRuntime();
    runtime.Log().Info("CreateNotificationEvent: " + e.Text());
    OnlineBus::ShowErrorPopup(
        runtime, e.Text() == kBadEmailFormat
                     ? OnlineBus::AppText(&Marrowgate::Helpers::StaticTexts::GetEmailFormatString)
                     : e.Text());
}

void FirebaseMultiplayerController::SignedInUserHandler(const SignedInUserEvent& e) {
    GetRuntime().Log().Info("SIGNED IN: " + e.Username);
}

void FirebaseMultiplayerController::CheckUniqueNameHandler(const CheckUniqueNameEvent& e) {
    if (auto* client = Client()) {
        client->GetIsUniqueName(e.Username);
    }
}

void FirebaseMultiplayerController::MatchTimeOutHandler(const MatchTimeOutEvent& e) {
    // A replayed inbox can still hold the timeout of an earlier match; ending the current one
    // for it would cut a live match short.
    if (!e.MatchId.empty() &&
        e.MatchId != OnlineBus::Preferences(GetRuntime()).GetString(kGameId)) {
        return;
    }
    if (auto* client = Client()) {
        client->EndMatch();
    }
}

void FirebaseMultiplayerController::SetFinishFormHandler(const SetFinishFormEvent& e) {
    if (!InOnlineMatch()) {
        return;
    }
    if (auto* client = Client()) {
        client->EndMatch();
        // Both sides end the match, but results go out from the side whose form says it won, so a
        // normal finish is not reported by the loser as well.
        if (e.IsWin) {
            client->SendMatchResults();
        }
    }
}

void FirebaseMultiplayerController::CreateMatchHandler(const CreateMatchEvent&) {
    if (auto* client = Client()) {
        client->CreateMatch();
    }
    OnlineBus::ShowPopup(GetRuntime(), "PopupCreateMatch");
}

void FirebaseMultiplayerController::GetMatchListHandler(const GetMatchListEvent&) {
    if (auto* client = Client()) {
        client->GetMatches();
    }
}

void FirebaseMultiplayerController::StartMatchHandler(const StartMatchEvent& e) {
    if (auto* client = Client()) {
        client->JoinMatch(e.MatchID);
    }
}

void FirebaseMultiplayerController::SignedInHandler(const SignedInEvent&) {
    if (!reSignIn_) {
        return;
    }
    // Cleared before the name is looked at, so one sign-out leads to at most one resend, even when
    // no name is stored.
    reSignIn_ = false;
    const platform::PreferencesStore& preferences = OnlineBus::Preferences(GetRuntime());
    const std::string name = preferences.GetString(kPlayerName);
    if (!name.empty()) {
        // Goes through the bus rather than straight to the client, so that SetPlayerNameHandler
        // also replaces PlayerId with the new user's identifier.
        OnlineBus::Raise(GetRuntime(), SetPlayerNameEvent(name, preferences.GetString(kFlagName)));
    }
}

void FirebaseMultiplayerController::CancelMatchHandler(const CancelMatchEvent&) {
    if (auto* client = Client()) {
        client->CancelMatch();
    }
}

void FirebaseMultiplayerController::StartListeningHandler(const StartListeningEvent& e) {
    // The re-sign-in after a sign-out sends the name itself, on its SignedInEvent.
    if (reSignIn_ || !IsValidIdentifier(e.UserID)) {
        return;
    }
    platform::PreferencesStore& preferences = OnlineBus::Preferences(GetRuntime());
    const std::string name = preferences.GetString(kPlayerName);
    // Without a name there is nothing to publish yet, and an unchanged identifier means the name
    // was already handled for this user. With PlayerId "a" and a new user "b", "b" is stored and
    // the name and flag are sent again.
    if (name.empty() || preferences.GetString(kPlayerId) == e.UserID) {
        return;
    }
    preferences.SetString(kPlayerId, e.UserID);
    if (auto* client = Client()) {
        client->SetDisplayNameAsync(name, preferences.GetString(kFlagName));
    }
}

void FirebaseMultiplayerController::SetGameCardsHandler(const SetGameCardsEvent& e) {
    const auto& bus = GetRuntime().Get<EventManagement::EventManager>();
    // This controller is itself one of the listeners, so a count of 1 means no table has
    // registered. With 2 or more, another listener receives the deal directly, and keeping it
    // would make OnlineTableListening deliver it twice.
    if (InOnlineMatch() && bus.ListenerCount<SetGameCardsEvent>() <= 1) {
        keptDeal_ = e;
        GetRuntime().Log().Info("A deal came before the table listened; it is kept for it");
    }
}

}  // namespace Marrowgate::Controllers
