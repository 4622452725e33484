#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Routine.h"
#include "online/GameServerRequests.h"
#include "platform/HttpClient.h"

namespace Marrowgate::Controllers {

// The game-server client: one fire-and-forget operation per endpoint, each a GET whose JSON
// answer turns into a stored preference, a bus event or nothing. One instance for the run, on
// the kept online object; it registers no bus handlers.
//
// Requests go through the runtime's platform::HttpClient with the signed-in user's id token as
// a bearer (never logged); the answer is looked for every `pollSeconds` of real time (so it is
// seen while the game clock stands still) and handled on the main thread. A network error or a
// timeout (60 s) is logged and calls nothing; a body that does not read as the answer record
// calls nothing; a body starting with "error" (any case) reads as a not-done answer. Deals and
// moves of the running match leave one after the other, in the order they were asked for, so the
// opponent replays them in that order; one the server did not take, a network error or timeout
// included, goes again later (moveResendLimit), since the opponent would wait for it for ever.
//
// Where the stored values do not make a sound request (an identifier that is empty or breaks the
// identifier rule), the operation logs one warning and sends nothing.
class NetworkingController : public engine::Component {
public:
    // Scene data. The base address ends in "/"; it comes from the installation.
    std::string firebaseURL;
    bool isDebug = false;
    // Resends of one deal or move that the server did not take (a not-done answer or a failed
    // send) before it is given up: the first after `relayResendSeconds` of real time, each next
    // one after twice the wait before it, so a refusal by the request budget passes and a
    // restarting server is waited for about as long as the connection watchdog's limit.
    int moveResendLimit = 5;
    double relayResendSeconds = 1.0;
    double pollSeconds = 0.05;

    // The match of the last random-search or match-creation answer; the two cancels use it.
    std::string gameID;
    // The move text of the last move sent.
    std::string lastSelectedCards;

    [[nodiscard]] static NetworkingController* Instance();

    void SetDisplayNameAsync(std::string_view displayName, std::string_view flag);
    void GetDisplayNameAsync(std::string_view opponentId);
    void SearchRandomGameAsync();
    void CancelRandomSearch();
    void CreateMatch();
    void GetMatches();
    void JoinMatch(std::string_view matchId);
    void CancelMatch();
    void SendDeckCards(std::string_view deckCards, std::string_view opponentCards,
                       std::string_view playerCards);
    void MakeMove(std::string_view selectedCards);
    void OfferRematch();
    void AcceptRematch();
    void CheckRematchStatus();
    void StartRematch();
    void GetIsUniqueName(std::string_view displayName);
    void EndMatch();
    void SendMatchResults();
    void GetLeaderBoardPlayers();

    // A flag that nothing sets.
    [[nodiscard]] bool IsAdmin() const { return false; }

    // Requests sent whose answer has not been handled yet (tests and benchmarks).
    [[nodiscard]] std::size_t Pending() const { return pending_; }

protected:
    void Wake() override;
    void Destroyed() override;

private:
    struct Outgoing {
        platform::HttpRequest request;
        std::function<void(const platform::HttpResponse&)> handle;
        bool inMatchOrder = false;
    };
    // A deal or move of the running match, resent under one request id (so the server relays it
    // at most once) until the server takes it, the bound is spent or another match runs.
    struct Relay {
        std::string operation;
        ServerRequest request;
        std::string requestId;
        std::string matchId;
        int resends = 0;
        bool inBacklog = false;
    };

    [[nodiscard]] RequestIdentity Identity() const;
    // Only the running match and the player, which is all a relay within a match is built from.
    [[nodiscard]] RequestIdentity MatchIdentity() const;
    template <class Record>
    void SendGetRequestAsync(std::string_view operation, std::optional<ServerRequest> request,
                             std::function<bool(const Record&)> callback, bool inMatchOrder = false,
                             std::string requestId = {});
    void Send(const ServerRequest& request,
              std::function<void(const platform::HttpResponse&)> handle, bool inMatchOrder,
              std::string requestId);
    void Dispatch(Outgoing outgoing);
    void Transmit(Outgoing outgoing, std::string idToken);
    void TransferEnded(bool inMatchOrder);
    engine::Routine AwaitAnswer(platform::HttpHandle operation,
                                std::function<void(const platform::HttpResponse&)> handle);
    template <class Record>
    void HandleAnswer(const platform::HttpResponse& response,
                      const std::function<bool(const Record&)>& callback);

    void SendRelay(std::string_view operation, std::string matchId,
                   std::optional<ServerRequest> request);
    void SendAttempt(const std::shared_ptr<Relay>& relay);
    void RelayAnswered(const std::shared_ptr<Relay>& relay, bool taken);
    [[nodiscard]] bool StillOwed(const Relay& relay);
    static engine::Routine ResendLater(engine::Handle<NetworkingController> self,
                                       std::shared_ptr<Relay> relay, double seconds);
    void StoreMatchOf(std::string_view operation, std::string_view popupName, std::uint64_t serial,
                      bool done, const std::string& matchId);

    std::deque<Outgoing> matchOrderQueue_;
    bool matchOrderInFlight_ = false;
    // Counts searches, creations and joins, so a late answer cannot overwrite a newer match.
    std::uint64_t matchSerial_ = 0;
    std::size_t pending_ = 0;
    // Completions of the HTTP client outlive a destroyed controller; they test this first.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace Marrowgate::Controllers
