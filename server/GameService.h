#pragma once

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "server/HttpTypes.h"
#include "server/Inbox.h"
#include "server/MatchReferee.h"
#include "server/RecentRequestIds.h"
#include "server/ServerCore.h"

namespace zumbra::server {

// The game server under /game/: the GET endpoints the app's game-server client sends, with
// identity from the bearer id token. Every answer is JSON of the endpoint's record; every
// failure is that record's not-done form (for the name check: "taken"), never an empty body.
//
// Relays (deals and moves) are committed in groups by a thread of their own: one transaction
// per short batch in arrival order, each answered once its batch is durable. What needs no stored
// state (the sender's token and budget, the query, the opponent's message) is done before they
// queue, on the I/O threads.
// How long the answer of a relay sent with a request id is kept for its resend.
inline constexpr std::int64_t kReplayWindowMs = 10 * 60'000;
// The filter of a run's stored request ids, per generation: 8 MiB, for some 6 million ids (ten
// minutes at 10,000 relays a second) with few false "maybe"s.
inline constexpr std::size_t kStoredRequestIdBits = std::size_t{1} << 26;
// Expired stored answers removed per transaction.
inline constexpr std::size_t kAnswersPerPurgeChunk = 1'000;

class GameService {
public:
    explicit GameService(ServerCore& core);
    ~GameService();
    GameService(const GameService&) = delete;
    GameService& operator=(const GameService&) = delete;

    // `path` is the part after "/game/", `query` the raw text after "?". A deal or move sent
    // again with the same `requestId` gets the first answer and is not relayed again.
    HandlerResult Handle(std::string_view path, std::string_view query,
                         const std::optional<std::string>& bearer,
                         const std::optional<std::string>& requestId = std::nullopt);

    // Expires waiting searches and open matches, and ends started matches whose participant's
    // event stream has been gone too long; once a minute cuts back the stores that age, the
    // stored request answers a chunk at a time. Takes the state lock.
    void Tick();

    // Ends every search or match of the user; opponents of started matches get "matchTimeout".
    // Needs the state lock held; messages go into `batch`.
    void EndUnfinishedMatchesOf(const std::string& uid, InboxBatch& batch);

    // Stops the grouped commits; relays still queued are dropped unanswered, those committed are
    // answered. Idempotent.
    void StopCommits();

    // Relays waiting for the committing thread to take them into a group, and those it has taken
    // since the start (tests watch a group form by these).
    struct RelayCounts {
        std::size_t queued = 0;
        std::uint64_t taken = 0;
    };
    RelayCounts CountRelays();

    // Replays every started match's relays; needs the state lock.
    MatchReferee& Referee() { return referee_; }
    // The request ids whose answers this run stored; needs the state lock.
    RecentRequestIds& StoredRequestIds() { return storedRequestIds_; }

private:
    struct RelayJob;
    // A committed group's answers, with the relays they answer.
    struct Delivery {
        std::vector<std::unique_ptr<RelayJob>> jobs;
        std::vector<HandlerResult> answers;
        // The I/O threads to wake for the streams' frames of the group's messages.
        FrameHandOver::Wakes streamWakes;
    };
    void CommitLoop();
    std::vector<HandlerResult> CommitBatch(std::vector<std::unique_ptr<RelayJob>>& jobs);
    // False when a relay failed without a savepoint of its own (`isolated` false): the group is
    // rolled back then, to be run again isolated.
    bool CommitGroup(std::vector<std::unique_ptr<RelayJob>>& jobs,
                     std::vector<HandlerResult>& answers, bool isolated);
    void DeliverLoop();
    const std::string* GonePlayer(const MatchRecord& m, std::int64_t now);
    std::vector<std::string> MatchesToEnd(Storage& from, std::int64_t now);
    void PurgeRequestAnswers(std::int64_t storedBeforeMs);

    ServerCore& core_;
    MatchReferee referee_;
    RecentRequestIds storedRequestIds_{kReplayWindowMs, kStoredRequestIdBits};
    std::mutex tickMutex_;  // one timer pass at a time, taken before the state lock
    std::int64_t lastPurgeMs_ = 0;
    std::mutex relayMutex_;
    std::condition_variable relayWake_;
    std::deque<std::unique_ptr<RelayJob>> relayQueue_;
    std::uint64_t relaysTaken_ = 0;
    bool relayStopping_ = false;
    // Answering (making up each response and handing it to its connection) and letting go of
    // the relays is left to a thread of its own: the committing thread, which every relay
    // waits for, does only what must be in the commit.
    std::mutex deliveryMutex_;
    std::condition_variable deliveryWake_;
    std::deque<Delivery> deliveries_;
    bool deliveryStopping_ = false;
    std::thread committer_;
    std::thread deliverer_;
};

}  // namespace zumbra::server
