#include "server/GameService.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <array>
#include <optional>
#include <vector>

#include "server/Crypto.h"
#include "server/FormQuery.h"
#include "server/StoreExpiry.h"
#include "server/WireValidation.h"

namespace zumbra::server {

namespace {

using Json = nlohmann::ordered_json;

// The shape of an endpoint's not-done answer.
enum class Answer {
    Done,     // {"isDone":false,...}
    Success,  // {"isSuccess":false,...} (the two cancels)
    Taken,    // {"isDone":true,...}: the name check fails closed
};

constexpr std::int64_t kFinishedMatchRetentionMs = 24LL * 3'600'000;
constexpr std::int64_t kTokenPurgeEveryMs = 60'000;
// How long a rotated-out refresh token is remembered after its grace, so that its late reuse
// (a copied token) is recognised and ends its family.
constexpr std::int64_t kRotatedTokenMemoryMs = 30LL * 24 * 3'600'000;
constexpr std::size_t kMatchListLimit = 50;
constexpr std::size_t kLeaderboardSize = 100;
constexpr std::size_t kMaxCountryBytes = 64;
// Relays committed in one transaction at most; a batch is whatever queued during the last one.
constexpr std::size_t kMaxRelayBatch = 512;
// A match's replay unused this long is dropped from memory; the stored steps rebuild it.
constexpr std::int64_t kRefereeIdleMs = 30 * 60'000;

HandlerResult Fail(Answer kind, http::status status, const std::string& error) {
    Json body;
    switch (kind) {
        case Answer::Done:
            body["isDone"] = false;
            break;
        case Answer::Success:
            body["isSuccess"] = false;
            break;
        case Answer::Taken:
            body["isDone"] = true;
            break;
    }
    body["error"] = error;
    return JsonAnswer(status, body);
}

Json MatchRequestAnswer(const MatchRecord& m) {
    Json players = Json::array();
    players.push_back(m.playerA);
    if (!m.playerB.empty()) {
        players.push_back(m.playerB);
    }
    return Json{{"isDone", true},
                {"matchRequest", Json{{"matchId", m.matchId}, {"players", players}}},
                {"message", ""}};
}

Json StartMatchData(const MatchRecord& m) {
    return Json{{"masterPlayer", m.master}, {"players", Json::array({m.playerA, m.playerB})}};
}

std::string NewMatchId() {
    return "m" + RandomBase62(20);
}

struct Request {
    ServerCore& core;
    GameService& game;
    Storage& storage;  // the primary under the state lock, or a reader
    const std::vector<std::string>& args;
    const FormQuery& query;
    std::string uid;
    std::int64_t now;
    Answer kind;
    // Set while committing a group of relays: messages go here, reported after the group commits.
    InboxBatch* group = nullptr;
    // A deal's or move's message for the opponent, checked and made up before it queued.
    const std::string* relayMessage = nullptr;

    InboxBatch Batch() const { return InboxBatch(storage, core.hub, core.config.maxInboxPerUser); }
    HandlerResult Refuse(http::status status, const std::string& error) const {
        return Fail(kind, status, error);
    }
};

using Handler = HandlerResult (*)(Request&);

// A round can still take a result or a rematch: it is running, or ended within the window.
bool RoundStillOpen(const Request& r, const MatchRecord& m) {
    return m.state == MatchState::Started ||
           (m.state == MatchState::Ended && r.now - m.endedMs <= r.core.config.rematchWindowMs);
}

void ClearRound(MatchRecord& m) {
    m.movesRelayed = false;
    m.offerA = false;
    m.offerB = false;
    m.rematchAgreed = false;
    m.resultWinner.clear();
    m.resultVoid = false;
}

// A match the caller creates and waits in for an opponent.
MatchRecord NewWaitingMatch(const Request& r, MatchState waitingState) {
    MatchRecord m;
    m.matchId = NewMatchId();
    m.state = waitingState;
    m.creator = r.uid;
    m.master = r.uid;
    m.playerA = r.uid;
    m.createdMs = r.now;
    return m;
}

// The caller joins a waiting match; its creator leads the first round.
void TakeSecondSeat(const Request& r, MatchRecord& m) {
    m.playerB = r.uid;
    m.master = m.creator;
    m.state = MatchState::Started;
    m.round = 1;
    m.startedMs = r.now;
    ClearRound(m);
}

// Loads a match the caller takes part in; otherwise fills `failure`.
std::optional<MatchRecord> ParticipantMatch(Request& r, const std::string& matchId,
                                            HandlerResult& failure) {
    auto match = r.storage.FindMatch(matchId);
    if (!match) {
        failure = r.Refuse(http::status::not_found, "Unknown match");
        return std::nullopt;
    }
    if (!match->HasPlayer(r.uid)) {
        failure = r.Refuse(http::status::unauthorized, "Not a participant of this match");
        return std::nullopt;
    }
    return match;
}

// Path user P must be the caller.
bool IsCaller(const Request& r, const std::string& pathUser) {
    return pathUser == r.uid;
}

HandlerResult SetOrGetDisplayName(Request& r) {
    const std::string& user = r.args[0];
    if (!r.query.Has("displayName")) {
        auto player = r.storage.FindPlayer(user);
        if (!player || player->displayName.empty()) {
            return JsonAnswer(
                http::status::not_found,
                Json{{"isDone", false}, {"displayName", ""}, {"error", "Unknown player"}});
        }
        return OkAnswer(Json{{"isDone", true}, {"displayName", player->displayName}});
    }
    if (!IsCaller(r, user)) {
        return r.Refuse(http::status::unauthorized, "The user does not match the sign-in");
    }
    const auto name = r.core.names.Normalize(*r.query.Find("displayName"));
    if (!name) {
        return r.Refuse(http::status::bad_request, "The display name is not allowed");
    }
    const std::string country = r.query.ValueOr("country");
    if (!IsSafeShownText(country, kMaxCountryBytes)) {
        return r.Refuse(http::status::bad_request, "The country is not allowed");
    }
    auto holder = r.storage.FindPlayerByNameKey(name->key);
    if (holder && holder->uid != r.uid) {
        return r.Refuse(http::status::conflict, "The display name is taken");
    }
    Player player = r.storage.FindPlayer(r.uid).value_or(Player{r.uid, {}, {}, {}, 0, 0});
    player.displayName = name->text;
    player.nameKey = name->key;
    player.country = country;
    r.storage.SavePlayer(player);
    return OkAnswer(Json{{"isDone", true}, {"message", ""}});
}

HandlerResult IsNameUnique(Request& r) {
    const auto name = r.core.names.Normalize(r.query.ValueOr("displayName"));
    if (!name) {
        return r.Refuse(http::status::bad_request, "The display name is not allowed");
    }
    const auto holder = r.storage.NameKeyHolder(name->key);
    if (holder && *holder != r.uid) {
        return OkAnswer(Json{{"isDone", true}, {"message", "taken"}});
    }
    return OkAnswer(Json{{"isDone", false}, {"message", "free"}});
}

// Deferred until the answer is out, so the second player's stored match id is in place before
// its "startMatch" arrives.
std::function<void()> AnnounceStart(ServerCore& core, std::string matchId, int round) {
    return [&core, matchId = std::move(matchId), round] {
        try {
            std::lock_guard lock(core.mutex);
            auto m = core.storage->FindMatch(matchId);
            if (!m || m->state != MatchState::Started || m->round != round) {
                return;
            }
            InboxBatch batch(*core.storage, core.hub, core.config.maxInboxPerUser);
            auto tx = core.storage->Begin();
            const Json data = StartMatchData(*m);
            const bool written = batch.Write(m->playerA, "startMatch", data) &&
                                 batch.Write(m->playerB, "startMatch", data);
            if (!written) {
                core.log->warn("startMatch for {} not delivered: an inbox is full", matchId);
                return;
            }
            tx->Commit();
            batch.Publish(core.Now());
        } catch (const std::exception& e) {
            core.log->error("startMatch for {} failed: {}", matchId, e.what());
        }
    };
}

HandlerResult SimpleSearch(Request& r) {
    if (!IsCaller(r, r.query.ValueOr("playerId"))) {
        return r.Refuse(http::status::unauthorized, "The user does not match the sign-in");
    }
    InboxBatch batch = r.Batch();
    auto tx = r.storage.Begin();
    r.game.EndUnfinishedMatchesOf(r.uid, batch);
    auto waiting = r.storage.FindOldestSearch(r.uid, r.now - r.core.config.searchExpiryMs);
    MatchRecord m;
    if (waiting) {
        m = *waiting;
        TakeSecondSeat(r, m);
    } else {
        m = NewWaitingMatch(r, MatchState::Searching);
    }
    r.storage.SaveMatch(m);
    tx->Commit();
    batch.Publish(r.now);
    HandlerResult result = OkAnswer(MatchRequestAnswer(m));
    if (waiting) {
        r.core.log->info("match {} paired by search", m.matchId);
        result.afterSend = AnnounceStart(r.core, m.matchId, m.round);
    }
    return result;
}

HandlerResult CancelWaiting(Request& r, MatchState waitingState) {
    const std::string& matchId = r.args[0];
    if (matchId.empty()) {
        return r.Refuse(http::status::bad_request, "No match id");
    }
    HandlerResult failure;
    auto m = ParticipantMatch(r, matchId, failure);
    if (!m) {
        return failure;
    }
    if (m->state == MatchState::Cancelled) {
        return OkAnswer(Json{{"isSuccess", true}, {"error", ""}});
    }
    if (m->state != waitingState) {
        return r.Refuse(http::status::conflict, "The match is already paired or over");
    }
    m->state = MatchState::Cancelled;
    m->endedMs = r.now;
    r.storage.SaveMatch(*m);
    return OkAnswer(Json{{"isSuccess", true}, {"error", ""}});
}

HandlerResult CancelSearch(Request& r) {
    return CancelWaiting(r, MatchState::Searching);
}
HandlerResult CancelMatch(Request& r) {
    return CancelWaiting(r, MatchState::Open);
}

HandlerResult CreateMatch(Request& r) {
    if (!IsCaller(r, r.query.ValueOr("playerId"))) {
        return r.Refuse(http::status::unauthorized, "The user does not match the sign-in");
    }
    InboxBatch batch = r.Batch();
    auto tx = r.storage.Begin();
    r.game.EndUnfinishedMatchesOf(r.uid, batch);
    const MatchRecord m = NewWaitingMatch(r, MatchState::Open);
    r.storage.SaveMatch(m);
    tx->Commit();
    batch.Publish(r.now);
    return OkAnswer(MatchRequestAnswer(m));
}

HandlerResult GetMatches(Request& r) {
    Json list = Json::array();
    const auto open =
        r.storage.ListOpenMatches(r.uid, r.now - r.core.config.searchExpiryMs, kMatchListLimit);
    for (const MatchRecord& m : open) {
        const auto creator = r.storage.FindPlayer(m.creator);
        list.push_back(Json{{"matchId", m.matchId},
                            {"playerId", m.creator},
                            {"playerName", creator ? creator->displayName : ""},
                            {"playerCountry", creator ? creator->country : ""}});
    }
    return OkAnswer(Json{{"isDone", true}, {"matchRequests", list}});
}

HandlerResult JoinMatch(Request& r) {
    if (!IsCaller(r, r.query.ValueOr("playerId"))) {
        return r.Refuse(http::status::unauthorized, "The user does not match the sign-in");
    }
    const std::string matchId = r.query.ValueOr("matchId");
    if (!IsValidId(matchId)) {
        return r.Refuse(http::status::bad_request, "Invalid match id");
    }
    auto m = r.storage.FindMatch(matchId);
    if (!m || m->state != MatchState::Open ||
        m->createdMs <= r.now - r.core.config.searchExpiryMs) {
        return r.Refuse(http::status::conflict, "The match is not open");
    }
    if (m->playerA == r.uid) {
        return r.Refuse(http::status::conflict, "A player cannot join their own match");
    }
    InboxBatch batch = r.Batch();
    auto tx = r.storage.Begin();
    r.game.EndUnfinishedMatchesOf(r.uid, batch);
    TakeSecondSeat(r, *m);
    r.storage.SaveMatch(*m);
    tx->Commit();
    batch.Publish(r.now);
    r.core.log->info("match {} joined", m->matchId);
    HandlerResult result = OkAnswer(Json{{"isDone", true}, {"matchRequests", Json::array()}});
    result.afterSend = AnnounceStart(r.core, m->matchId, m->round);
    return result;
}

// Path user P is the caller and takes part in G.
std::optional<MatchRecord> CallerMatch(Request& r, HandlerResult& failure) {
    if (!IsCaller(r, r.args[1])) {
        failure = r.Refuse(http::status::unauthorized, "The user does not match the sign-in");
        return std::nullopt;
    }
    return ParticipantMatch(r, r.args[0], failure);
}

// Common checks of the relays: caller is P, takes part in G, and the round is running.
std::optional<MatchRecord> RunningMatchOfCaller(Request& r, HandlerResult& failure) {
    auto m = CallerMatch(r, failure);
    if (!m) {
        return std::nullopt;
    }
    if (m->state != MatchState::Started || m->playerB.empty()) {
        failure = r.Refuse(http::status::conflict, "The match is not running");
        return std::nullopt;
    }
    return m;
}

// The body of every kept relay's answer.
constexpr std::string_view kRelayedBody = R"({"isDone":true,"error":""})";

HandlerResult RelayedAnswer() {
    HttpResponse response{http::status::ok, 11};
    response.set(http::field::content_type, "application/json");
    response.set(http::field::cache_control, "no-store");
    response.body() = kRelayedBody;
    return HandlerResult{std::move(response), {}, {}, {}};
}

// A kept relay of a group is answered by the delivering thread after the commit: the committing
// thread, which every relay waits for, only marks it with an answer of no body and no fields,
// which no made-up answer is.
bool IsKeptMark(const HandlerResult& result) {
    const HttpResponse& response = result.response;
    return response.result() == http::status::ok && response.body().empty() &&
           response.begin() == response.end();
}

// Not done means not relayed: the write and the match update commit together or not at all.
// `matchChanged` false spares rewriting an unchanged match on every move.
HandlerResult Relay(Request& r, MatchRecord& m, std::string messageJson, bool matchChanged = true) {
    InboxBatch own = r.Batch();
    InboxBatch& batch = r.group ? *r.group : own;
    // A relay of a group already runs in a savepoint of its own.
    auto tx = r.group ? nullptr : r.storage.Begin();
    if (!batch.WriteJson(m.OtherPlayer(r.uid), std::move(messageJson))) {
        return r.Refuse(http::status::service_unavailable, "The opponent's inbox is full");
    }
    if (matchChanged) {
        r.storage.SaveMatch(m);
    }
    if (tx) {
        tx->Commit();
    }
    if (!r.group) {
        batch.Publish(r.now);
        return RelayedAnswer();
    }
    return HandlerResult{};
}

// The message of a deal, or nullopt when the query holds no valid one.
std::optional<std::string> DealMessage(const FormQuery& query) {
    const std::string* player = query.Find("playerCardsList");
    const std::string* board = query.Find("playAreaCardsList");
    const std::string* enemy = query.Find("enemyCardsList");
    if (!player || !board || !enemy || !IsValidDeal(*player, *board, *enemy)) {
        return std::nullopt;
    }
    return InboxBatch::MessageJson("setGameCards", Json{{"playerCardsList", *player},
                                                        {"playAreaCardsList", *board},
                                                        {"enemyCardsList", *enemy}});
}

std::optional<std::string> MoveMessage(const FormQuery& query) {
    const std::string* moves = query.Find("moveList");
    if (!moves || !IsValidMoveList(*moves)) {
        return std::nullopt;
    }
    return InboxBatch::MessageJson("makeMove", Json{{"moveList", *moves}});
}

// A relay the referee's replay found impossible: not relayed.
HandlerResult RefusedByReferee(const Request& r, const MatchRecord& m, const char* what,
                               const MatchReferee::Judgement& judgement) {
    r.core.failures.Note(spdlog::level::info, "relay refused by the match's replay",
                         "match " + m.matchId + " round " + std::to_string(m.round) + ": a " +
                             what + ": " + judgement.reason);
    return r.Refuse(http::status::conflict, "Not possible in this match: " + judgement.reason);
}

// The referee took the step before it was relayed; when the relay is not kept after all, its
// replay is rebuilt from what was stored.
HandlerResult KeptByReferee(Request& r, const MatchRecord& m, HandlerResult relayed) {
    if (relayed.response.result() != http::status::ok) {
        r.game.Referee().Forget(m.matchId);
    }
    return relayed;
}

void CreditWin(Request& r, MatchRecord& m, const std::string& winner) {
    Player player = r.storage.FindPlayer(winner).value_or(Player{winner, {}, {}, {}, 0, 0});
    player.wins += 1;
    player.lastWinMs = r.now;
    r.storage.SavePlayer(player);
    m.resultWinner = winner;
    r.storage.SaveMatch(m);
}

// A claim held while the round ran counts once the replay's last move names its sender.
void SettleHeldClaim(Request& r, MatchRecord& m) {
    const auto outcome = r.game.Referee().RoundOutcome(r.storage, m, r.now);
    if (outcome.state == MatchReferee::Outcome::State::Over && outcome.winnerClaimed &&
        m.resultWinner.empty()) {
        CreditWin(r, m, outcome.winner);
    }
}

// The referee stores the step it accepts, and a group's relay must refuse before it writes
// anything: the one refusal that would come after, the opponent's full inbox, is found first.
bool RefusedBeforeJudging(Request& r, const MatchRecord& m, HandlerResult& failure) {
    if (!r.core.config.refereeMatches || r.Batch().HasRoom(m.OtherPlayer(r.uid))) {
        return false;
    }
    failure = r.Refuse(http::status::service_unavailable, "The opponent's inbox is full");
    return true;
}

HandlerResult SetGameCards(Request& r) {
    HandlerResult failure;
    auto m = RunningMatchOfCaller(r, failure);
    if (!m || RefusedBeforeJudging(r, *m, failure)) {
        return failure;
    }
    if (r.core.config.refereeMatches) {
        const auto judgement = r.game.Referee().JudgeDeal(
            r.storage, *m, r.uid, r.query.ValueOr("playerCardsList"),
            r.query.ValueOr("playAreaCardsList"), r.query.ValueOr("enemyCardsList"), r.now);
        if (judgement.verdict == MatchReferee::Verdict::Refused) {
            return RefusedByReferee(r, *m, "deal", judgement);
        }
    }
    return KeptByReferee(r, *m, Relay(r, *m, *r.relayMessage, false));
}

HandlerResult MakeMove(Request& r) {
    HandlerResult failure;
    auto m = RunningMatchOfCaller(r, failure);
    if (!m || RefusedBeforeJudging(r, *m, failure)) {
        return failure;
    }
    if (r.core.config.refereeMatches) {
        const auto judgement =
            r.game.Referee().JudgeMove(r.storage, *m, r.uid, r.query.ValueOr("moveList"), r.now);
        if (judgement.verdict == MatchReferee::Verdict::Refused) {
            return RefusedByReferee(r, *m, "move", judgement);
        }
    }
    const bool firstMove = !m->movesRelayed;
    m->movesRelayed = true;
    HandlerResult result = KeptByReferee(r, *m, Relay(r, *m, *r.relayMessage, firstMove));
    if (r.core.config.refereeMatches && result.response.result() == http::status::ok) {
        SettleHeldClaim(r, *m);
    }
    return result;
}

// The caller P of G, with a round that can still take a rematch.
std::optional<MatchRecord> RematchableMatchOfCaller(Request& r, HandlerResult& failure) {
    auto m = CallerMatch(r, failure);
    if (!m) {
        return std::nullopt;
    }
    if (m->playerB.empty() || !RoundStillOpen(r, *m)) {
        failure = r.Refuse(http::status::conflict, "No rematch is possible for this match");
        return std::nullopt;
    }
    return m;
}

bool& OfferOf(MatchRecord& m, const std::string& uid) {
    return uid == m.playerA ? m.offerA : m.offerB;
}

HandlerResult RematchOffer(Request& r) {
    HandlerResult failure;
    auto m = RematchableMatchOfCaller(r, failure);
    if (!m) {
        return failure;
    }
    OfferOf(*m, r.uid) = true;
    // Two offers that crossed are an agreement; neither player has to tap again.
    if (OfferOf(*m, m->OtherPlayer(r.uid))) {
        m->rematchAgreed = true;
    }
    return Relay(r, *m, InboxBatch::MessageJson("rematchOffer", Json::object()));
}

HandlerResult RematchAccept(Request& r) {
    HandlerResult failure;
    auto m = RematchableMatchOfCaller(r, failure);
    if (!m) {
        return failure;
    }
    if (!OfferOf(*m, m->OtherPlayer(r.uid))) {
        return r.Refuse(http::status::conflict, "No rematch offer to accept");
    }
    m->rematchAgreed = true;
    r.storage.SaveMatch(*m);
    return OkAnswer(Json{{"isDone", true}, {"error", ""}});
}

HandlerResult RematchStatus(Request& r) {
    HandlerResult failure;
    auto m = ParticipantMatch(r, r.args[0], failure);
    if (!m) {
        return failure;
    }
    std::string status = "none";
    if (RoundStillOpen(r, *m)) {
        if (m->rematchAgreed) {
            status = "rematchAccepted";
        } else if (m->offerA || m->offerB) {
            status = "rematchOffered";
        }
    }
    return OkAnswer(Json{{"isDone", true}, {"status", status}});
}

HandlerResult RematchStart(Request& r) {
    HandlerResult failure;
    auto m = RematchableMatchOfCaller(r, failure);
    if (!m) {
        return failure;
    }
    if (!m->rematchAgreed) {
        return r.Refuse(http::status::conflict, "The rematch was not agreed");
    }
    // The master polls the status and starts the round; anyone else would take its role.
    if (m->master != r.uid) {
        return r.Refuse(http::status::forbidden, "Only the match's master starts the rematch");
    }
    // The old master swaps its own role locally, so the server must name the other player.
    m->master = m->OtherPlayer(m->master);
    m->state = MatchState::Started;
    m->round += 1;
    m->startedMs = r.now;
    m->endedMs = 0;
    ClearRound(*m);
    // Only the player who did not start it enters the table through the message; a copy to the
    // sender would load its table a second time.
    return Relay(r, *m, InboxBatch::MessageJson("startMatch", StartMatchData(*m)));
}

HandlerResult EndMatch(Request& r) {
    HandlerResult failure;
    auto m = ParticipantMatch(r, r.args[0], failure);
    if (!m) {
        return failure;
    }
    if (m->state == MatchState::Started) {
        m->state = MatchState::Ended;
        m->endedMs = r.now;
        r.storage.SaveMatch(*m);
    } else if (m->state == MatchState::Searching || m->state == MatchState::Open) {
        m->state = MatchState::Cancelled;
        m->endedMs = r.now;
        r.storage.SaveMatch(*m);
    }
    return OkAnswer(Json{{"isDone", true}, {"message", ""}});
}

// The claim counts only for the side the replay names the winner. The winner's device may send
// it while its own last move is still on the way, so a claim before the replay's end is held and
// counted by that move.
HandlerResult RefereedResult(Request& r, MatchRecord& m) {
    MatchReferee& referee = r.game.Referee();
    const auto outcome = referee.RoundOutcome(r.storage, m, r.now);
    switch (outcome.state) {
        case MatchReferee::Outcome::State::Unfollowed:
            r.core.log->warn(
                "match {} round {}: a result claimed for a round the replay cannot "
                "follow; counted for nobody",
                m.matchId, m.round);
            return r.Refuse(http::status::conflict, "This round counts for nobody");
        case MatchReferee::Outcome::State::Running: {
            auto tx = r.storage.Begin();
            referee.HoldClaim(r.storage, m, r.uid, r.now);
            tx->Commit();
            return r.Refuse(http::status::accepted, "Held until the round's last move");
        }
        case MatchReferee::Outcome::State::Over:
            break;
    }
    if (outcome.winner != r.uid) {
        r.core.log->warn("match {} round {}: the replay's loser claimed the win; not counted",
                         m.matchId, m.round);
        return r.Refuse(http::status::conflict, "The replay names the other player the winner");
    }
    auto tx = r.storage.Begin();
    CreditWin(r, m, r.uid);
    tx->Commit();
    return OkAnswer(Json{{"isDone", true}, {"matchRequests", Json::array()}});
}

HandlerResult RecordMatchResult(Request& r) {
    HandlerResult failure;
    auto m = CallerMatch(r, failure);
    if (!m) {
        return failure;
    }
    if (m->playerB.empty() || !RoundStillOpen(r, *m) || !m->movesRelayed) {
        return r.Refuse(http::status::conflict, "No result can be recorded for this match");
    }
    if (m->resultVoid) {
        return r.Refuse(http::status::conflict, "Both players claimed this round");
    }
    if (m->resultWinner == r.uid) {
        return OkAnswer(Json{{"isDone", true}, {"matchRequests", Json::array()}});
    }
    if (r.core.config.refereeMatches) {
        return RefereedResult(r, *m);
    }
    auto tx = r.storage.Begin();
    if (!m->resultWinner.empty()) {
        if (auto first = r.storage.FindPlayer(m->resultWinner)) {
            first->wins = std::max<std::int64_t>(0, first->wins - 1);
            r.storage.SavePlayer(*first);
        }
        m->resultWinner.clear();
        m->resultVoid = true;
        r.storage.SaveMatch(*m);
        tx->Commit();
        r.core.log->warn("match {} round {}: both players claimed the win; counted for nobody",
                         m->matchId, m->round);
        return r.Refuse(http::status::conflict, "Both players claimed this round");
    }
    Player player = r.storage.FindPlayer(r.uid).value_or(Player{r.uid, {}, {}, {}, 0, 0});
    player.wins += 1;
    player.lastWinMs = r.now;
    r.storage.SavePlayer(player);
    m->resultWinner = r.uid;
    r.storage.SaveMatch(*m);
    tx->Commit();
    return OkAnswer(Json{{"isDone", true}, {"matchRequests", Json::array()}});
}

HandlerResult GetWinLeaderboard(Request& r) {
    Json names = Json::array();
    Json wins = Json::array();
    Json countries = Json::array();
    for (const LeaderboardEntry& e : r.storage.Leaderboard(kLeaderboardSize)) {
        names.push_back(e.displayName);
        wins.push_back(std::to_string(e.wins));
        countries.push_back(e.country);
    }
    return OkAnswer(Json{
        {"isDone", true}, {"playerIds", names}, {"wins", wins}, {"playerCountries", countries}});
}

// A deal or a move: grouped with others into one commit, and a repeated "X-Request-Id" gets the
// first answer. Its query is checked and its message made before it queues.
struct RelayKind {
    std::optional<std::string> (*message)(const FormQuery&);
    std::string_view invalid;  // the refusal of a query without a valid message
};

constexpr RelayKind kDealRelay{DealMessage, "Invalid deal"};
constexpr RelayKind kMoveRelay{MoveMessage, "Invalid move"};

struct Route {
    std::string_view pattern;  // "{}" stands for one path segment
    Answer kind;
    bool rateLimited;
    bool emptyIdAllowed;
    bool readOnly;           // may run on a reader without the state lock
    const RelayKind* relay;  // null: answered at once
    Handler handler;
};

constexpr std::array kRoutes{
    Route{"user/displayName/{}/", Answer::Done, false, false, false, nullptr, SetOrGetDisplayName},
    Route{"matchmake/simpleSearch/", Answer::Done, false, false, false, nullptr, SimpleSearch},
    Route{"matchmake/cancelSearch/{}/", Answer::Success, false, true, false, nullptr, CancelSearch},
    Route{"matchmake/createMatch", Answer::Done, false, false, false, nullptr, CreateMatch},
    Route{"matchmake/getMatches/", Answer::Done, false, false, true, nullptr, GetMatches},
    Route{"matchmake/joinMatch", Answer::Done, false, false, false, nullptr, JoinMatch},
    Route{"matchmake/cancelMatch/{}/", Answer::Success, false, true, false, nullptr, CancelMatch},
    Route{"match/setGameCards/{}/{}/", Answer::Done, true, false, false, &kDealRelay, SetGameCards},
    Route{"match/makeMove/{}/{}/", Answer::Done, true, false, false, &kMoveRelay, MakeMove},
    Route{"match/rematchOffer/{}/{}/", Answer::Done, false, false, false, nullptr, RematchOffer},
    Route{"match/rematchAccept/{}/{}/", Answer::Done, false, false, false, nullptr, RematchAccept},
    Route{"match/rematchStatus/{}/", Answer::Done, false, false, true, nullptr, RematchStatus},
    Route{"match/rematchStart/{}/{}/", Answer::Done, false, false, false, nullptr, RematchStart},
    Route{"isNameUnique", Answer::Taken, true, false, true, nullptr, IsNameUnique},
    Route{"match/endMatch/{}/", Answer::Done, false, false, false, nullptr, EndMatch},
    Route{"match/recordMatchResult/{}/{}/", Answer::Done, false, false, false, nullptr,
          RecordMatchResult},
    Route{"match/getWinLeaderboard", Answer::Done, false, false, true, nullptr, GetWinLeaderboard},
};

bool MatchPattern(std::string_view path, std::string_view pattern, std::vector<std::string>& args) {
    args.clear();
    std::size_t p = 0;
    std::size_t q = 0;
    while (q < pattern.size()) {
        if (pattern.substr(q, 2) == "{}") {
            const std::size_t end = std::min(path.find('/', p), path.size());
            args.emplace_back(path.substr(p, end - p));
            p = end;
            q += 2;
        } else {
            if (p >= path.size() || path[p] != pattern[q]) {
                return false;
            }
            ++p;
            ++q;
        }
    }
    return p == path.size();
}

// The user of the bearer token, within the per-user budget where the route has one; otherwise
// nullopt and the refusal in `refusal`.
std::optional<std::string> Sender(ServerCore& core, const Route& route, Storage& storage,
                                  const std::optional<std::string>& bearer,
                                  HandlerResult& refusal) {
    auto uid = bearer ? core.UserOfIdToken(*bearer, storage) : std::nullopt;
    if (!uid) {
        refusal = Fail(route.kind, http::status::unauthorized, "Sign-in required");
        return std::nullopt;
    }
    if (route.rateLimited && !core.userRequests.TryAcquire(*uid)) {
        refusal = Fail(route.kind, http::status::too_many_requests, "Too many requests");
        return std::nullopt;
    }
    return uid;
}

// A relay's request id whose answer is kept for a resend.
bool IsReplayable(const Route& route, const std::optional<std::string>& requestId) {
    return route.relay && requestId && IsValidId(*requestId);
}

// Who sent a relay, found before it queues.
struct RelaySender {
    std::string uid;
    // The data may hold the answer of its request id from an earlier run of the server, which
    // the filter of this run's ids cannot know of.
    bool answerBeforeRun = true;
};

// A relay's sender is found before it queues, off the committing thread: the tokens are in the
// memory a reader shares with the writer. The answers of an earlier run are all in their table
// from the start, so the same reader tells whether the request id has one. Without a reader it
// takes the state lock, and the committing thread looks the id up.
std::optional<RelaySender> SenderOfRelay(ServerCore& core, const Route& route,
                                         const std::optional<std::string>& bearer,
                                         const std::optional<std::string>& requestId,
                                         HandlerResult& refusal) {
    if (auto reader = core.TakeReader()) {
        std::optional<RelaySender> sender;
        if (auto uid = Sender(core, route, *reader, bearer, refusal)) {
            const bool earlier =
                IsReplayable(route, requestId) &&
                reader->FindRequestAnswer(*uid, *requestId, core.Now() - kReplayWindowMs);
            sender = RelaySender{std::move(*uid), earlier};
        }
        core.ReturnReader(std::move(reader));
        return sender;
    }
    std::lock_guard lock(core.mutex);
    auto uid = Sender(core, route, *core.storage, bearer, refusal);
    return uid ? std::optional<RelaySender>(RelaySender{std::move(*uid), true}) : std::nullopt;
}

// What a relay of a group brings to its run.
struct GroupedRelay {
    InboxBatch& batch;
    // The opponent's message, checked and made up before it queued.
    const std::string& message;
    bool answerBeforeRun;
};

HandlerResult RunRoute(ServerCore& core, GameService& game, const Route& route, Storage& storage,
                       const std::vector<std::string>& args, const FormQuery& query,
                       const std::string& uid, const std::optional<std::string>& requestId,
                       const GroupedRelay* grouped = nullptr) {
    const std::int64_t now = core.Now();
    // Kept in the data, inside the relay's own transaction: a request sent again, also after a
    // restart, gets the first answer and is not relayed twice. An id that neither an earlier
    // run nor this one stored an answer for needs no lookup; most are such.
    const bool replay = IsReplayable(route, requestId);
    RecentRequestIds& storedIds = game.StoredRequestIds();
    const bool lookUp =
        replay && (!grouped || grouped->answerBeforeRun || storedIds.MayHold(uid, *requestId, now));
    if (lookUp) {
        if (auto earlier = storage.FindRequestAnswer(uid, *requestId, now - kReplayWindowMs)) {
            HttpResponse response{static_cast<http::status>(earlier->status), 11};
            response.set(http::field::content_type, "application/json");
            response.set(http::field::cache_control, "no-store");
            response.body() = std::move(earlier->body);
            return HandlerResult{std::move(response), {}, {}, {}};
        }
    }
    Request request{core,
                    game,
                    storage,
                    args,
                    query,
                    uid,
                    now,
                    route.kind,
                    grouped ? &grouped->batch : nullptr,
                    grouped ? &grouped->message : nullptr};
    HandlerResult result = route.handler(request);
    if (replay && result.response.result() == http::status::ok) {
        storage.SaveRequestAnswer(
            uid, *requestId,
            StoredAnswer{static_cast<int>(result.response.result_int()),
                         IsKeptMark(result) ? std::string(kRelayedBody) : result.response.body()},
            now);
        storedIds.Add(uid, *requestId, now);
    }
    return result;
}

}  // namespace

struct GameService::RelayJob {
    const Route* route;
    std::vector<std::string> args;
    FormQuery query;
    std::string uid;
    std::string message;
    std::optional<std::string> requestId;
    bool answerBeforeRun;
    Reply reply;
};

GameService::GameService(ServerCore& core) : core_(core), referee_(core.log) {
    deliverer_ = std::thread([this] { DeliverLoop(); });
    committer_ = std::thread([this] { CommitLoop(); });
}

GameService::~GameService() {
    StopCommits();
}

void GameService::StopCommits() {
    {
        std::lock_guard lock(relayMutex_);
        if (relayStopping_) {
            return;
        }
        relayStopping_ = true;
    }
    relayWake_.notify_all();
    if (committer_.joinable()) {
        committer_.join();
    }
    {
        std::lock_guard lock(deliveryMutex_);
        deliveryStopping_ = true;
    }
    deliveryWake_.notify_all();
    if (deliverer_.joinable()) {
        deliverer_.join();
    }
    std::lock_guard lock(relayMutex_);
    relayQueue_.clear();
}

GameService::RelayCounts GameService::CountRelays() {
    std::lock_guard lock(relayMutex_);
    return RelayCounts{relayQueue_.size(), relaysTaken_};
}

void GameService::DeliverLoop() {
    for (;;) {
        Delivery delivery;
        {
            std::unique_lock lock(deliveryMutex_);
            deliveryWake_.wait(lock, [this] { return deliveryStopping_ || !deliveries_.empty(); });
            if (deliveries_.empty()) {
                return;
            }
            delivery = std::move(deliveries_.front());
            deliveries_.pop_front();
        }
        delivery.streamWakes.Run();
        for (std::size_t i = 0; i < delivery.jobs.size(); ++i) {
            HandlerResult& answer = delivery.answers[i];
            delivery.jobs[i]->reply(IsKeptMark(answer) ? RelayedAnswer() : std::move(answer));
        }
    }
}

void GameService::CommitLoop() {
    std::vector<std::unique_ptr<RelayJob>> jobs;
    for (;;) {
        {
            std::unique_lock lock(relayMutex_);
            relayWake_.wait(lock, [this] { return relayStopping_ || !relayQueue_.empty(); });
            if (relayStopping_) {
                return;
            }
            while (!relayQueue_.empty() && jobs.size() < kMaxRelayBatch) {
                jobs.push_back(std::move(relayQueue_.front()));
                relayQueue_.pop_front();
            }
            relaysTaken_ += jobs.size();
        }
        Delivery delivery;
        delivery.jobs = std::move(jobs);
        {
            // The streams' frames are queued in order under the lock; waking their I/O
            // threads is left to the delivering thread.
            FrameHandOver handOver;
            delivery.answers = CommitBatch(delivery.jobs);
            delivery.streamWakes = handOver.Pass();
        }
        jobs.clear();
        {
            std::lock_guard lock(deliveryMutex_);
            deliveries_.push_back(std::move(delivery));
        }
        deliveryWake_.notify_one();
        // Between groups no relay is half written, and the answers are already out.
        std::lock_guard lock(core_.mutex);
        try {
            core_.storage->FoldWrittenBehind();
        } catch (const std::exception& e) {
            core_.NoteFailure(e);
            core_.log->error("folding the relays' logs failed: {}", e.what());
        }
        if (core_.storage->JournalNeedsFolding()) {
            core_.storage->FoldJournal();
        }
    }
}

// A group commits in one transaction, and the streams hear of its messages only then; the
// answers go out after that. A relay refuses before it writes anything (see RefusedBeforeJudging),
// so the relays need no savepoint of their own as long as none fails midway; a group in which
// one does is rolled back and run again with a savepoint for each relay, so that the failed one
// leaves the others.
std::vector<HandlerResult> GameService::CommitBatch(std::vector<std::unique_ptr<RelayJob>>& jobs) {
    std::vector<HandlerResult> answers(jobs.size());
    try {
        std::lock_guard lock(core_.mutex);
        if (!CommitGroup(jobs, answers, false)) {
            CommitGroup(jobs, answers, true);
        }
    } catch (const std::exception& e) {
        core_.NoteFailure(e);
        referee_.ForgetAll();
        core_.log->error("a group of {} relays failed: {}", jobs.size(), e.what());
        for (std::size_t i = 0; i < jobs.size(); ++i) {
            answers[i] = Fail(jobs[i]->route->kind, http::status::service_unavailable,
                              "The relay failed; send it again");
        }
    }
    return answers;
}

bool GameService::CommitGroup(std::vector<std::unique_ptr<RelayJob>>& jobs,
                              std::vector<HandlerResult>& answers, bool isolated) {
    Storage& storage = *core_.storage;
    InboxBatch group(storage, core_.hub, core_.config.maxInboxPerUser);
    auto tx = storage.Begin();
    for (std::size_t i = 0; i < jobs.size(); ++i) {
        RelayJob& job = *jobs[i];
        const std::size_t mark = group.Size();
        try {
            auto part = isolated ? storage.Begin() : nullptr;
            const GroupedRelay grouped{group, job.message, job.answerBeforeRun};
            answers[i] = RunRoute(core_, *this, *job.route, storage, job.args, job.query, job.uid,
                                  job.requestId, &grouped);
            if (answers[i].response.result() != http::status::ok) {
                group.ForgetFrom(mark);
            } else if (part) {
                part->Commit();
            }
        } catch (const std::exception& e) {
            if (!isolated) {
                // The replays may hold steps of this group, which the rollback takes back.
                referee_.ForgetAll();
                return false;
            }
            core_.NoteFailure(e);
            group.ForgetFrom(mark);
            referee_.Forget(job.args.empty() ? std::string() : job.args[0]);
            core_.failures.Note(spdlog::level::err, "game request failed",
                                std::string(job.route->pattern) + ": " + e.what());
            answers[i] =
                Fail(job.route->kind, http::status::internal_server_error, "Internal error");
        }
    }
    tx->Commit();
    group.Publish(core_.Now());
    return true;
}

HandlerResult GameService::Handle(std::string_view path, std::string_view query,
                                  const std::optional<std::string>& bearer,
                                  const std::optional<std::string>& requestId) {
    std::vector<std::string> args;
    const Route* route = nullptr;
    for (const Route& candidate : kRoutes) {
        if (MatchPattern(path, candidate.pattern, args)) {
            route = &candidate;
            break;
        }
    }
    if (!route) {
        return Fail(Answer::Done, http::status::not_found, "Unknown path");
    }
    try {
        const auto decoded = FormQuery::Parse(query);
        if (!decoded) {
            return Fail(route->kind, http::status::bad_request, "Broken encoding in the query");
        }
        for (const std::string& arg : args) {
            if (!IsValidId(arg) && !(arg.empty() && route->emptyIdAllowed)) {
                return Fail(route->kind, http::status::bad_request, "Invalid id in the path");
            }
        }
        HandlerResult refusal;
        if (route->relay) {
            // Everything that needs no stored state is done here, on the I/O thread, so the
            // committing thread, which all relays share, does only what must be in the commit.
            auto sender = SenderOfRelay(core_, *route, bearer, requestId, refusal);
            if (!sender) {
                return refusal;
            }
            if (args[1] != sender->uid) {
                return Fail(route->kind, http::status::unauthorized,
                            "The user does not match the sign-in");
            }
            auto message = route->relay->message(*decoded);
            if (!message) {
                return Fail(route->kind, http::status::bad_request,
                            std::string(route->relay->invalid));
            }
            auto job = std::make_unique<RelayJob>(RelayJob{route,
                                                           std::move(args),
                                                           *decoded,
                                                           std::move(sender->uid),
                                                           std::move(*message),
                                                           requestId,
                                                           sender->answerBeforeRun,
                                                           {}});
            HandlerResult queued;
            queued.later = [this, job = std::shared_ptr<RelayJob>(std::move(job))](Reply reply) {
                job->reply = std::move(reply);
                {
                    std::lock_guard lock(relayMutex_);
                    if (relayStopping_) {
                        return;
                    }
                    relayQueue_.push_back(std::make_unique<RelayJob>(std::move(*job)));
                }
                relayWake_.notify_one();
            };
            return queued;
        }
        // Reads go to a reader of their own, so the name check and the lists never wait for
        // the writer.
        if (route->readOnly) {
            if (auto reader = core_.TakeReader()) {
                const auto uid = Sender(core_, *route, *reader, bearer, refusal);
                HandlerResult result =
                    uid ? RunRoute(core_, *this, *route, *reader, args, *decoded, *uid, requestId)
                        : std::move(refusal);
                core_.ReturnReader(std::move(reader));
                return result;
            }
        }
        std::lock_guard lock(core_.mutex);
        const auto uid = Sender(core_, *route, *core_.storage, bearer, refusal);
        if (!uid) {
            return refusal;
        }
        return RunRoute(core_, *this, *route, *core_.storage, args, *decoded, *uid, requestId);
    } catch (const std::exception& e) {
        core_.NoteFailure(e);
        core_.failures.Note(spdlog::level::err, "game request failed",
                            std::string(route->pattern) + ": " + e.what());
        return Fail(route->kind, http::status::internal_server_error, "Internal error");
    }
}

void GameService::EndUnfinishedMatchesOf(const std::string& uid, InboxBatch& batch) {
    const std::int64_t now = core_.Now();
    for (MatchRecord m : core_.storage->ListUnfinishedMatchesOf(uid)) {
        if (m.state == MatchState::Started) {
            m.state = MatchState::Abandoned;
            const std::string& other = m.OtherPlayer(uid);
            if (!other.empty() &&
                !batch.Write(other, "matchTimeout", Json{{"matchId", m.matchId}})) {
                core_.log->warn("matchTimeout for {} not delivered: the inbox is full", m.matchId);
            }
        } else {
            m.state = MatchState::Cancelled;
        }
        m.endedMs = now;
        core_.storage->SaveMatch(m);
    }
}

// The player of a started match whose event stream has been gone past the grace, if any.
const std::string* GameService::GonePlayer(const MatchRecord& m, std::int64_t now) {
    for (const std::string* player : {&m.playerA, &m.playerB}) {
        if (player->empty() || core_.hub.IsConnected(*player)) {
            continue;
        }
        const std::int64_t goneSince =
            std::max({core_.hub.DisconnectedSinceMs(*player), m.startedMs, core_.startedMs});
        if (now - goneSince >= core_.config.streamGoneTimeoutMs) {
            return player;
        }
    }
    return nullptr;
}

// The matches the timer pass may end: those waiting past their expiry, and started ones a player
// of which is gone.
std::vector<std::string> GameService::MatchesToEnd(Storage& from, std::int64_t now) {
    std::vector<std::string> ids;
    const std::int64_t expiredBefore = now - core_.config.searchExpiryMs;
    for (MatchState waiting : {MatchState::Searching, MatchState::Open}) {
        for (const MatchRecord& m : from.ListMatchesInState(waiting)) {
            if (m.createdMs <= expiredBefore) {
                ids.push_back(m.matchId);
            }
        }
    }
    for (const MatchRecord& m : from.ListMatchesInState(MatchState::Started)) {
        if (GonePlayer(m, now)) {
            ids.push_back(m.matchId);
        }
    }
    return ids;
}

void GameService::Tick() {
    // A pass that finds the purge already done by another must not return before its chunks.
    std::lock_guard passLock(tickMutex_);
    std::optional<std::int64_t> answersBefore;
    try {
        const std::int64_t now = core_.Now();
        // Every match is looked at on a reader, without the lock every relay waits for; the few
        // found are read again under it, where they may have changed since.
        std::optional<std::vector<std::string>> found;
        if (auto reader = core_.TakeReader()) {
            found = MatchesToEnd(*reader, now);
            core_.ReturnReader(std::move(reader));
        }
        std::lock_guard lock(core_.mutex);
        InboxBatch batch(*core_.storage, core_.hub, core_.config.maxInboxPerUser);
        auto tx = core_.storage->Begin();
        if (!found) {
            found = MatchesToEnd(*core_.storage, now);
        }
        const std::int64_t expiredBefore = now - core_.config.searchExpiryMs;
        for (const std::string& id : *found) {
            auto m = core_.storage->FindMatch(id);
            if (!m) {
                continue;
            }
            if (m->state == MatchState::Searching || m->state == MatchState::Open) {
                if (m->createdMs <= expiredBefore) {
                    m->state = MatchState::Cancelled;
                    m->endedMs = now;
                    core_.storage->SaveMatch(*m);
                }
                continue;
            }
            const std::string* player =
                m->state == MatchState::Started ? GonePlayer(*m, now) : nullptr;
            if (!player) {
                continue;
            }
            m->state = MatchState::Abandoned;
            m->endedMs = now;
            core_.storage->SaveMatch(*m);
            // The gone player hears of it too: a device that slept past the grace replays its
            // inbox when it listens again, and would otherwise wait on a dead match.
            for (const std::string& uid : {m->OtherPlayer(*player), *player}) {
                if (!uid.empty() &&
                    !batch.Write(uid, "matchTimeout", Json{{"matchId", m->matchId}})) {
                    core_.log->warn("matchTimeout for {} not delivered: the inbox is full",
                                    m->matchId);
                }
            }
            core_.log->info("match {} abandoned: a player's event stream is gone", m->matchId);
        }
        std::vector<std::string> closed;
        if (now - lastPurgeMs_ >= kTokenPurgeEveryMs) {
            lastPurgeMs_ = now;
            closed = ExpireStores(core_, *this, batch, now);
            core_.storage->PurgeFinishedMatches(now - kFinishedMatchRetentionMs);
            core_.storage->PurgeExpiredTokens(now, now - kRotatedTokenMemoryMs);
            answersBefore = now - kReplayWindowMs;
            referee_.DropIdle(now - kRefereeIdleMs);
        }
        tx->Commit();
        batch.Publish(now);
        core_.storage->FoldWrittenBehind();
        core_.storage->FoldJournal();
        for (const std::string& uid : closed) {
            core_.hub.CancelUser(uid, "The account was closed");
        }
        core_.hub.Ping(now, core_.config.keepAliveMs);
        core_.hub.ForgetClosedBefore(now - core_.config.streamGoneTimeoutMs);
        core_.failures.Flush();
    } catch (const std::exception& e) {
        core_.NoteFailure(e);
        core_.log->error("timer pass failed: {}", e.what());
    }
    if (answersBefore) {
        PurgeRequestAnswers(*answersBefore);
    }
}

// A minute of stored answers at full load is a long delete: one chunk per transaction, with the
// lock let go in between, keeps a relay's wait to one chunk.
void GameService::PurgeRequestAnswers(std::int64_t storedBeforeMs) {
    try {
        for (;;) {
            std::size_t removed = 0;
            {
                std::lock_guard lock(core_.mutex);
                auto tx = core_.storage->Begin();
                removed = core_.storage->PurgeRequestAnswers(storedBeforeMs, kAnswersPerPurgeChunk);
                tx->Commit();
                if (core_.storage->JournalNeedsFolding()) {
                    core_.storage->FoldJournal();
                }
            }
            if (removed < kAnswersPerPurgeChunk) {
                return;
            }
            std::this_thread::yield();
        }
    } catch (const std::exception& e) {
        core_.NoteFailure(e);
        core_.log->error("purging stored request answers failed: {}", e.what());
    }
}

}  // namespace zumbra::server
