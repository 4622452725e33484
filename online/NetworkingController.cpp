/*
 * Sends the game's requests to the server and applies the answers. An operation builds its request
 * from the stored identity, then Send, Dispatch and Transmit add headers, turn and token, and
 * AwaitAnswer polls until HandleAnswer can read the record and run the operation's callback. Deals
 * and moves take a longer path through SendRelay, which keeps a shared Relay alive over its
 * resends. Three pieces of state tie this together: the in-flight flag with its queue, the match
 * serial that rejects late answers, and the alive flag that callbacks test before they touch the
 * controller.
 */
#include "online/NetworkingController.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "foundation/events/AccountEvents.h"
#include "foundation/events/LobbyEvents.h"
#include "foundation/events/OnlineMatchEvents.h"
#include "foundation/helpers/KeptInstance.h"
#include "online/AnswerRule.h"
#include "online/IdentifierRule.h"
#include "online/LeaderboardDatum.h"
#include "online/OnlineBus.h"
#include "online/ServerResponses.h"
#include "online/WebApi.h"
#include "online/connection/RelayBacklog.h"
#include "platform/cloud/CloudServices.h"

namespace Marrowgate::Controllers {

namespace {

using namespace Marrowgate::Domain::Responses;
using namespace EventManagement::GameEvents;

// Keys of the preferences store. A changed text would no longer find values saved under the old
// one.
constexpr std::string_view kGameId = "GameId";
constexpr std::string_view kPlayerId = "PlayerId";
constexpr std::string_view kPlayerName = "PlayerName";
constexpr std::string_view kFlagName = "FlagName";
constexpr std::string_view kOpponentId = "OpponentId";
constexpr std::string_view kOpponentName = "OpponentName";
constexpr std::string_view kSearchPopup = "PopupSearchingPlayer";
constexpr std::string_view kCreateMatchPopup = "PopupCreateMatch";
// Enough of a body to tell what came back; a huge answer must not flood the log.
constexpr std::size_t kLoggedBodyLimit = 300;

// A 5000-byte body is logged as its first 300 bytes followed by "... (5000 bytes)".
std::string Loggable(std::string_view body) {
    std::string text(body.substr(0, std::min(body.size(), kLoggedBodyLimit)));
    for (char& c : text) {
        // Control characters, line breaks included, become "?", so one answer stays on one log
        // line. Without the cast, bytes from 0x80 up would be negative where char is signed and
        // would be replaced too.
        if (static_cast<unsigned char>(c) < 0x20) {
            c = '?';
        }
    }
    if (body.size() > kLoggedBodyLimit) {
        text += "... (" + std::to_string(body.size()) + " bytes)";
    }
    return text;
}

// Makes 20 characters drawn from the 62 digits and letters. Valid indexes are 0 to 61, so the code
// relies on Range leaving out its upper bound; index 62 is the terminating null.
std::string RequestIdFrom(engine::Random& random) {
    static constexpr char kDigits[] =
        "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
    std::string id(20, '0');
    for (char& c : id) {
        c = kDigits[static_cast<std::size_t>(random.Range(0, 62))];
    }
    return id;
}

}  // namespace

NetworkingController* NetworkingController::Instance() {
    return Marrowgate::Helpers::KeptInstance<NetworkingController>::Find();
}

void NetworkingController::Wake() {
    Marrowgate::Helpers::KeptInstance<NetworkingController>::Claim(*this);
}

// Callbacks still waiting on a token or a transfer hold a weak pointer to this flag. Lowering it
// stops them even while the controller object itself still exists.
void NetworkingController::Destroyed() {
    *alive_ = false;
}

// Collects what the request builders may need, read afresh on each call so that a changed player
// or match counts at once. gameId comes from the preferences and gameID from the member that
// StoreMatchOf sets. liveUserId is left untouched when there are no cloud services, no auth or no
// signed-in user.
RequestIdentity NetworkingController::Identity() const {
    engine::Runtime& runtime = GetRuntime();
    const platform::PreferencesStore& preferences = OnlineBus::Preferences(runtime);
    RequestIdentity who;
    who.gameId = preferences.GetString(kGameId);
    who.playerId = preferences.GetString(kPlayerId);
    who.playerName = preferences.GetString(kPlayerName);
    who.flagName = preferences.GetString(kFlagName);
    who.gameID = gameID;
    if (auto* services = runtime.Find<platform::cloud::CloudServices>()) {
        if (auto auth = services->DefaultAuth()) {
            if (auto user = auth->CurrentUser()) {
                who.liveUserId = user->userId;
            }
        }
    }
    return who;
}

RequestIdentity NetworkingController::MatchIdentity() const {
    const platform::PreferencesStore& preferences = OnlineBus::Preferences(GetRuntime());
    RequestIdentity who;
    who.gameId = preferences.GetString(kGameId);
    who.playerId = preferences.GetString(kPlayerId);
    return who;
}

// Record cannot be deduced from a lambda, so each caller names the answer type itself. An empty
// request ends here, before anything is counted as pending or takes a turn in the match order.
template <class Record>
void NetworkingController::SendGetRequestAsync(std::string_view operation,
                                               std::optional<ServerRequest> request,
                                               std::function<bool(const Record&)> callback,
                                               bool inMatchOrder, std::string requestId) {
    if (!request) {
        GetRuntime().Log().Warning(std::string(operation) +
                                   ": not sent, an identifier is missing or not valid");
        return;
    }
    Send(
        *request,
        [this, callback = std::move(callback)](const platform::HttpResponse& r) {
            HandleAnswer<Record>(r, callback);
        },
        inMatchOrder, std::move(requestId));
}

// Prepares a request without its token. The token is fetched in Dispatch when the request's turn
// comes, so one that waited in the queue does not carry a token from the time it was asked for.
void NetworkingController::Send(const ServerRequest& request,
                                std::function<void(const platform::HttpResponse&)> handle,
                                bool inMatchOrder, std::string requestId) {
    std::string address = request.Address(firebaseURL);
    if (isDebug) {
        GetRuntime().Log().Info("Request: " + address);
    }
    Outgoing outgoing;
    // The GET request of WebApi(address), with the address moved in rather than copied twice.
    outgoing.request = WebApi::CreateApiRequest(std::move(address), "GET", std::string_view());
    // Only relays pass an id; for other operations it is empty and the header is left out.
    if (!requestId.empty()) {
        outgoing.request.headers.emplace_back("X-Request-Id", std::move(requestId));
    }
    outgoing.inMatchOrder = inMatchOrder;
    outgoing.handle = std::move(handle);
    // Counted before Dispatch, so requests waiting in the queue are pending too. Each is taken off
    // once, either in Transmit when it cannot be sent or in AwaitAnswer.
    ++pending_;
    Dispatch(std::move(outgoing));
}

// Lets one match-order request out at a time; the others wait in matchOrderQueue_ until
// TransferEnded calls again. Requests without the flag pass straight through, even while a deal or
// move is under way.
void NetworkingController::Dispatch(Outgoing outgoing) {
    if (outgoing.inMatchOrder && matchOrderInFlight_) {
        matchOrderQueue_.push_back(std::move(outgoing));
        return;
    }
    // Set before the token is fetched, so a second move asked for during that wait is queued
    // instead of overtaking the first.
    if (outgoing.inMatchOrder) {
        matchOrderInFlight_ = true;
    }
    std::shared_ptr<platform::cloud::Auth> auth;
    if (auto* services = GetRuntime().Find<platform::cloud::CloudServices>()) {
        auth = services->DefaultAuth();
    }
    if (!auth || !auth->CurrentUser()) {
        // The server answers not done without a token; the answer says so.
        Transmit(std::move(outgoing), {});
        return;
    }
    // The lambda's captures are const, but what the shared pointer points to is not, so the
    // request can still be moved out when the token arrives.
    auto shared = std::make_shared<Outgoing>(std::move(outgoing));
    std::weak_ptr<bool> alive = alive_;
    auth->TokenAsync(false).ContinueWithOnMainThread(
        [this, alive, shared](const platform::cloud::Task<std::string>& token) {
            // Both tests are needed: the pointer has expired once the controller is gone, and the
            // flag is false from Destroyed onward.
            if (alive.expired() || !*alive.lock()) {
                return;
            }
            // A failed token task does not hold the request back; it leaves with an empty token.
            Transmit(std::move(*shared),
                     token.IsCompletedSuccessfully() ? token.Result() : std::string());
        });
}

void NetworkingController::Transmit(Outgoing outgoing, std::string idToken) {
    auto* http = GetRuntime().Find<platform::HttpClient>();
    // Without a client or with an inactive owner nothing is sent. AwaitAnswer never starts in that
    // case, so the pending count is lowered here, and the turn is given up so that the queue does
    // not stall behind this request.
    if (http == nullptr || !Owner().ActiveInHierarchy()) {
        GetRuntime().Log().Error("Error: no connection to the game server");
        --pending_;
        TransferEnded(outgoing.inMatchOrder);
        return;
    }
    WebApi::Authorize(outgoing.request, idToken);
    std::weak_ptr<bool> alive = alive_;
    // Copied so that the completion callback needs nothing from outgoing, which ends with this
    // call.
    const bool inMatchOrder = outgoing.inMatchOrder;
    // The transfer is followed in two ways: this completion only frees the turn for the next deal
    // or move, while AwaitAnswer polls the handle and processes the answer.
    platform::HttpHandle operation =
        http->Send(std::move(outgoing.request), [this, alive, inMatchOrder](const auto&) {
            if (!alive.expired() && *alive.lock()) {
                TransferEnded(inMatchOrder);
            }
        });
    StartRoutine(AwaitAnswer(std::move(operation), std::move(outgoing.handle)));
}

// Gives the turn to the oldest waiting deal or move. Requests outside the match order never held
// the turn, so they must not release it.
void NetworkingController::TransferEnded(bool inMatchOrder) {
    if (!inMatchOrder) {
        return;
    }
    // Cleared before Dispatch, which would otherwise put the next request back into the queue.
    matchOrderInFlight_ = false;
    if (!matchOrderQueue_.empty()) {
        Outgoing next = std::move(matchOrderQueue_.front());
        matchOrderQueue_.pop_front();
        Dispatch(std::move(next));
    }
}

// Both parameters are taken by value because the coroutine is suspended between polls; references
// to the caller's objects would be dangling by then.
engine::Routine NetworkingController::AwaitAnswer(
    platform::HttpHandle operation, std::function<void(const platform::HttpResponse&)> handle) {
    while (!operation->Done()) {
        co_await engine::WaitRealSeconds(pollSeconds);
    }
    // Lowered before the handler runs, so Pending() no longer counts this request while its answer
    // is applied, even if the handler sends another one.
    --pending_;
    handle(operation->Response());
}

// Runs the callback at most once, and before returning, which SendAttempt relies on. A network
// failure or an unreadable body leaves it uncalled, whereas an answer replaced by the not-done
// text still reaches it if it reads as a Record. The bool the callback returns is not used.
template <class Record>
void NetworkingController::HandleAnswer(const platform::HttpResponse& response,
                                        const std::function<bool(const Record&)>& callback) {
    engine::LogSink& log = GetRuntime().Log();
    if (response.NetworkFailed()) {
        log.Error("Error: " + response.networkError);
        return;
    }
    log.Info("Received: " + Loggable(response.body));
    // Applied before the record is read, so ReadResponse sees the text the rule yields and not the
    // raw body.
    const AnswerText answer = ApplyAnswerRule(response.body);
    log.Info("Substring: " + Loggable(answer.prefix));
    if (answer.substituted) {
        log.Info("IF: " + std::string(kNotDoneSubstitute));
    }
    if (auto record = ReadResponse<Record>(answer.text)) {
        callback(*record);
    }
}

void NetworkingController::SetDisplayNameAsync(std::string_view displayName,
                                               std::string_view flag) {
    // Taken once, so the player id in the request and the one compared in the answer are the same.
    const RequestIdentity who = Identity();
    SendGetRequestAsync<SetDisplayNameResponse>(
        "SetDisplayNameAsync", GameServerRequests::SetDisplayName(who, displayName, flag),
        [this, sentFor = who.playerId,
         name = std::string(displayName)](const SetDisplayNameResponse& answer) {
            // DisplayNameSetted. A refused name must not stand as the player's name: the name
            // form opens again when none is stored.
            platform::PreferencesStore& preferences = OnlineBus::Preferences(GetRuntime());
            // The name is removed only if the same player and the same name are still stored. If
            // "Ann" was sent and "Bea" has been stored since, a refusal of "Ann" leaves "Bea"
            // alone.
            if (!answer.isDone && preferences.GetString(kPlayerId) == sentFor &&
                preferences.GetString(kPlayerName) == name) {
                preferences.DeleteKey(kPlayerName);
                GetRuntime().Log().Warning("The game server refused the display name");
            }
            return answer.isDone;
        });
}

// The id is copied into the callback, because the view may no longer be valid when the answer
// arrives.
void NetworkingController::GetDisplayNameAsync(std::string_view opponentId) {
    SendGetRequestAsync<GetDisplayNameResponse>(
        "GetDisplayNameAsync", GameServerRequests::GetDisplayName(opponentId),
        [this, opponent = std::string(opponentId)](const GetDisplayNameResponse& answer) {
            // OpponentDisplayName: only a done answer for the current opponent names them.
            engine::Runtime& runtime = GetRuntime();
            platform::PreferencesStore& preferences = OnlineBus::Preferences(runtime);
            if (answer.isDone && preferences.GetString(kOpponentId) == opponent) {
                OnlineBus::Raise(runtime, SetEnemyNameTextEvent(answer.displayName));
                preferences.SetString(kOpponentName, answer.displayName);
            }
            return answer.isDone;
        });
}

// Shared ending of a search and a match creation; popupName is the popup to close when no match
// was opened.
void NetworkingController::StoreMatchOf(std::string_view operation, std::string_view popupName,
                                        std::uint64_t serial, bool done,
                                        const std::string& matchId) {
    engine::Runtime& runtime = GetRuntime();
    // Checked before success or failure, so that an outdated refusal cannot close a popup or show
    // an error over a newer match. If a search took serial 1 and a creation then took 2, the
    // search's answer is dropped.
    if (serial != matchSerial_) {
        runtime.Log().Warning(std::string(operation) + ": a late answer, a newer match stands");
        return;
    }
    // A done answer with an unusable match id counts as a failure, since the id would go into
    // later requests.
    if (!done || !IsValidIdentifier(matchId)) {
        runtime.Log().Warning(std::string(operation) + ": the game server did not open a match");
        OnlineBus::HidePopup(runtime, popupName);
        OnlineBus::ShowErrorPopup(
            runtime, OnlineBus::AppText(&Marrowgate::Helpers::StaticTexts::GetConnectionErrorText));
        return;
    }
    // Written to both places because Identity reads both: the preference becomes gameId and the
    // member becomes gameID.
    OnlineBus::Preferences(runtime).SetString(kGameId, matchId);
    gameID = matchId;
}

void NetworkingController::SearchRandomGameAsync() {
    // The number is fixed before sending and travels with the callback; any later search, creation
    // or join makes it outdated.
    const std::uint64_t serial = ++matchSerial_;
    SendGetRequestAsync<SearchRandomGameResponse>(
        "SearchRandomGameAsync", GameServerRequests::SearchRandomGame(Identity()),
        [this, serial](const SearchRandomGameResponse& answer) {
            // SearchingRandomGame.
            StoreMatchOf("SearchRandomGameAsync", kSearchPopup, serial, answer.isDone,
                         answer.matchRequest.matchId);
            return answer.isDone;
        });
}

// The answer is logged by HandleAnswer and changes nothing else.
void NetworkingController::CancelRandomSearch() {
    SendGetRequestAsync<CancelRandomSearchResponse>(
        "CancelRandomSearch", GameServerRequests::CancelRandomSearch(Identity()),
        [](const CancelRandomSearchResponse& answer) { return answer.isSuccess; });
}

// Reads the same record as a random search and ends in StoreMatchOf as well, but with its own
// popup.
void NetworkingController::CreateMatch() {
    const std::uint64_t serial = ++matchSerial_;
    SendGetRequestAsync<SearchRandomGameResponse>(
        "CreateMatch", GameServerRequests::CreateMatch(Identity()),
        [this, serial](const SearchRandomGameResponse& answer) {
            // MatchCreateResponse.
            StoreMatchOf("CreateMatch", kCreateMatchPopup, serial, answer.isDone,
                         answer.matchRequest.matchId);
            return answer.isDone;
        });
}

void NetworkingController::GetMatches() {
    SendGetRequestAsync<GetMatchListResponse>(
        "GetMatches", GameServerRequests::GetMatches(), [this](const GetMatchListResponse& answer) {
            // GetMatchesResponse: a not-done answer still empties the list.
            OnlineBus::Raise(GetRuntime(), MatchListEvent(answer.matchRequests));
            return answer.isDone;
        });
}

void NetworkingController::JoinMatch(std::string_view matchId) {
    // Makes answers to earlier searches and creations late, so they cannot replace the joined
    // match. The join keeps no serial because its own answer stores nothing.
    ++matchSerial_;
    SendGetRequestAsync<GetMatchListResponse>(
        "JoinMatch", GameServerRequests::JoinMatch(Identity(), matchId),
        [](const GetMatchListResponse& answer) { return answer.isDone; });
}

void NetworkingController::CancelMatch() {
    SendGetRequestAsync<CancelRandomSearchResponse>(
        "CancelMatch", GameServerRequests::CancelMatch(Identity()),
        [](const CancelRandomSearchResponse& answer) { return answer.isSuccess; });
}

// The match id is handed over beside the request, so the relay can later tell whether its match is
// still the running one.
void NetworkingController::SendDeckCards(std::string_view deckCards, std::string_view opponentCards,
                                         std::string_view playerCards) {
    const RequestIdentity who = MatchIdentity();
    SendRelay("SendDeckCards", who.gameId,
              GameServerRequests::SendDeckCards(who, deckCards, opponentCards, playerCards));
}

// The text is copied into the member first and the request is built from that copy.
void NetworkingController::MakeMove(std::string_view selectedCards) {
    lastSelectedCards = std::string(selectedCards);
    const RequestIdentity who = MatchIdentity();
    SendRelay("MakeMove", who.gameId, GameServerRequests::MakeMove(who, lastSelectedCards));
}

void NetworkingController::SendRelay(std::string_view operation, std::string matchId,
                                     std::optional<ServerRequest> request) {
    if (!request) {
        GetRuntime().Log().Warning(std::string(operation) +
                                   ": not sent, an identifier is missing or not valid");
        return;
    }
    // Shared by the answer callback and the delayed resend, so the resend count and the backlog
    // mark carry over from one attempt to the next.
    auto relay = std::make_shared<Relay>();
    relay->operation = std::string(operation);
    relay->request = std::move(*request);
    // Drawn once per relay and not per attempt, so that the server can recognise a resend as the
    // same deal or move.
    relay->requestId = RequestIdFrom(GetRuntime().Rng());
    relay->matchId = std::move(matchId);
    // Done before the first attempt, so entries of other matches are gone when this relay may be
    // added.
    GetRuntime().Get<Helpers::RelayBacklog>().KeepOnly(relay->matchId);
    SendAttempt(relay);
}

// Sends the relay once, in match order, under its fixed id. The first attempt and every resend
// come through here.
void NetworkingController::SendAttempt(const std::shared_ptr<Relay>& relay) {
    Send(
        relay->request,
        [this, relay](const platform::HttpResponse& response) {
            // Stays false unless a readable answer says done, so network errors and unreadable
            // bodies count as refused. It can be captured by reference because HandleAnswer runs
            // the callback before it returns.
            bool taken = false;
            HandleAnswer<RematchOfferResponse>(response,
                                               [&taken](const RematchOfferResponse& answer) {
                                                   taken = answer.isDone;
                                                   return answer.isDone;
                                               });
            RelayAnswered(relay, taken);
        },
        true, relay->requestId);
}

// Settles one attempt: a taken relay leaves the backlog, and a refused one is noted there and,
// while its match runs and resends remain, is scheduled again.
void NetworkingController::RelayAnswered(const std::shared_ptr<Relay>& relay, bool taken) {
    engine::Runtime& runtime = GetRuntime();
    auto& backlog = runtime.Get<Helpers::RelayBacklog>();
    if (taken) {
        // A relay taken at the first attempt was never noted in the backlog, so there is nothing
        // to remove.
        if (relay->inBacklog) {
            backlog.Taken(relay->matchId);
        }
        return;
    }
    if (relay->operation == "MakeMove") {
        runtime.Log().Error("Make Move Error: False");
    } else {
        runtime.Log().Error(relay->operation + ": the game server did not take it");
    }
    // Noted once however often it is refused, which matches the single Taken call on success.
    if (!relay->inBacklog) {
        relay->inBacklog = true;
        backlog.Refused(relay->matchId);
    }
    if (!StillOwed(*relay) || relay->resends >= moveResendLimit) {
        return;
    }
    // The shift uses the count before it is raised. With the default values the five waits are 1,
    // 2, 4, 8 and 16 seconds, 31 in all.
    const double wait = relayResendSeconds * static_cast<double>(1 << relay->resends);
    ++relay->resends;
    StartRoutine(ResendLater(this, relay, wait));
}

// Static and given a handle, because the controller may be destroyed during the wait; the handle
// is tested before use. The relay is held by value so that it survives the suspension.
engine::Routine NetworkingController::ResendLater(engine::Handle<NetworkingController> self,
                                                  std::shared_ptr<Relay> relay, double seconds) {
    co_await engine::WaitRealSeconds(seconds);
    // Asked again after the wait, since another match may have begun in the meantime.
    if (self && self->StillOwed(*relay)) {
        self->SendAttempt(relay);
    }
}

bool NetworkingController::StillOwed(const Relay& relay) {
    // Another match has begun: what this one still owed is of no use to anybody.
    return OnlineBus::Preferences(GetRuntime()).GetString(kGameId) == relay.matchId;
}

void NetworkingController::OfferRematch() {
    SendGetRequestAsync<RematchOfferResponse>(
        "OfferRematch", GameServerRequests::OfferRematch(Identity()),
        [](const RematchOfferResponse& answer) { return answer.isDone; });
}

void NetworkingController::AcceptRematch() {
    SendGetRequestAsync<RematchOfferResponse>(
        "AcceptRematch", GameServerRequests::AcceptRematch(Identity()),
        [](const RematchOfferResponse& answer) { return answer.isDone; });
}

// Asks once per call, so the caller has to repeat it to follow the offer. Any status other than
// "rematchAccepted" raises no event.
void NetworkingController::CheckRematchStatus() {
    SendGetRequestAsync<RematchStatusResponse>(
        "CheckRematchStatus", GameServerRequests::CheckRematchStatus(Identity()),
        [this](const RematchStatusResponse& answer) {
            // RemacthStatus.
            if (answer.status == "rematchAccepted") {
                // Listeners hear of the rematch before the start request goes out.
                OnlineBus::Raise(GetRuntime(), StartingRematchEvent());
                StartRematch();
            }
            return answer.isDone;
        });
}

void NetworkingController::StartRematch() {
    SendGetRequestAsync<RematchOfferResponse>(
        "StartRematch", GameServerRequests::StartRematch(Identity()),
        [](const RematchOfferResponse& answer) { return answer.isDone; });
}

// The answer is turned round for the event: done gives false, not done gives true. The name goes
// along so that a listener can tell which one the result is for.
void NetworkingController::GetIsUniqueName(std::string_view displayName) {
    SendGetRequestAsync<SetDisplayNameResponse>(
        "GetIsUniqueName", GameServerRequests::GetIsUniqueName(displayName),
        [this, asked = std::string(displayName)](const SetDisplayNameResponse& answer) {
            // UniqueNameResult: the server answers done when the name is taken.
            OnlineBus::Raise(GetRuntime(), UniqueNameResultEvent(!answer.isDone, asked));
            return answer.isDone;
        });
}

// Reuses the display-name record, as only its isDone is read here.
void NetworkingController::EndMatch() {
    SendGetRequestAsync<SetDisplayNameResponse>(
        "EndMatch", GameServerRequests::EndMatch(Identity()),
        [](const SetDisplayNameResponse& answer) { return answer.isDone; });
}

void NetworkingController::SendMatchResults() {
    SendGetRequestAsync<GetMatchListResponse>(
        "SendMatchResults", GameServerRequests::SendMatchResults(Identity()),
        [](const GetMatchListResponse& answer) { return answer.isDone; });
}

// The answer is const, so its lists are copied into Aligned; from there on they are moved into the
// event.
void NetworkingController::GetLeaderBoardPlayers() {
    SendGetRequestAsync<LeaderboardPlayersResponse>(
        "GetLeaderBoardPlayers", GameServerRequests::GetLeaderBoardPlayers(),
        [this](const LeaderboardPlayersResponse& answer) {
            // LeaderboardPlayerList: only a done answer, cut to rows that are whole.
            if (answer.isDone) {
                auto lists = Marrowgate::Domain::LeaderboardLists::Aligned(
                    answer.playerIds, answer.wins, answer.playerCountries);
                OnlineBus::Raise(GetRuntime(), LeaderboardPlayersEvent(std::move(lists.playerIds),
                                                                       std::move(lists.wins),
                                                                       std::move(lists.flags)));
            }
            return answer.isDone;
        });
}

}  // namespace Marrowgate::Controllers
