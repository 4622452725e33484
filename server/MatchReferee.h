#pragma once

#include <spdlog/logger.h>

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

#include "server/Storage.h"

namespace zumbra::server {

// The server as referee: it replays each round of a started match with the rules core, from the
// deals and moves it relays, so that only what the rules allow reaches the other device and a
// win counts only for the side the replay names. The replay sees the match as its master does
// (the master is the rules' Side::Player, its deals come in from outside, and the cards left
// when nobody has captured go to the master, as both tables give them).
//
// Every step the referee takes (a deal, a move, a held result claim) is stored in the relay's
// own transaction, and a replay is rebuilt from the stored steps whenever it is missing: after
// a restart, after it was dropped as idle, or after Forget because its last step did not
// commit. A round whose stored steps cannot be replayed, or whose relays began before any step
// was stored, cannot be followed: its relays pass unchecked and it counts for nobody.
//
// Needs the server's state lock held for every call.
class MatchReferee {
public:
    enum class Verdict {
        Accepted,    // applied to the replay and stored: relay it
        Refused,     // impossible in the replay: not relayed, nothing stored
        Unfollowed,  // the round cannot be followed: relay unchecked, count for nobody
    };
    struct Judgement {
        Verdict verdict = Verdict::Refused;
        std::string reason;  // why it was refused
    };

    // What the replay says of the round so far.
    struct Outcome {
        enum class State { Running, Over, Unfollowed } state = State::Running;
        std::string winner;          // Over: the uid the replay names
        bool winnerClaimed = false;  // Over: the winner's claim is among the held ones
    };

    explicit MatchReferee(std::shared_ptr<spdlog::logger> log);
    MatchReferee(const MatchReferee&) = delete;
    MatchReferee& operator=(const MatchReferee&) = delete;
    ~MatchReferee();

    // The master's deal under the query keys it travels with: "playerCardsList" (the other
    // player's hand), "playAreaCardsList" (the board), "enemyCardsList" (the master's hand).
    Judgement JudgeDeal(Storage& storage, const MatchRecord& match, const std::string& sender,
                        const std::string& playerCards, const std::string& boardCards,
                        const std::string& enemyCards, std::int64_t nowMs);
    Judgement JudgeMove(Storage& storage, const MatchRecord& match, const std::string& sender,
                        const std::string& moveList, std::int64_t nowMs);

    Outcome RoundOutcome(Storage& storage, const MatchRecord& match, std::int64_t nowMs);
    // Keeps a result claim made while the round is still running, decided once the replay ends.
    void HoldClaim(Storage& storage, const MatchRecord& match, const std::string& claimant,
                   std::int64_t nowMs);

    // The match's replay is rebuilt from storage next time (its last step was rolled back).
    void Forget(const std::string& matchId);
    void ForgetAll();
    // Drops replays unused since `idleBeforeMs`; they are rebuilt when needed again.
    void DropIdle(std::int64_t idleBeforeMs);
    std::size_t ReplaysHeld() const { return replays_.size(); }

private:
    struct Replay;

    Replay& ReplayOf(Storage& storage, const MatchRecord& match, std::int64_t nowMs);
    void Rebuild(Storage& storage, const MatchRecord& match, Replay& replay);
    Judgement Judge(Storage& storage, const MatchRecord& match, const RefereeStep& step,
                    std::int64_t nowMs);

    std::shared_ptr<spdlog::logger> log_;
    std::unordered_map<std::string, std::unique_ptr<Replay>> replays_;
};

}  // namespace zumbra::server
