/*
 * Keeps an in-memory rules engine per match and feeds it the round's deals, moves and claims one
 * step at a time. New steps and stored ones go through the same Apply, which returns the reason
 * for a refusal, or nothing on success. A judged step is applied first and stored second, so when
 * storing or the commit fails, the caller has to call Forget before the match is used again. The
 * outcome combines the engine's winner with the claims held beside it.
 */
#include "server/MatchReferee.h"

#include <spdlog/spdlog.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <optional>
#include <vector>

#include "table/rules/Card.h"
#include "table/rules/MatchEngine.h"
#include "table/rules/RandomSource.h"
#include "table/rules/WireText.h"

namespace zumbra::server {

namespace {

using rules::Side;

// A move text read strictly: every name must be a card's.
std::optional<rules::CardList> ReadMoveCards(std::string_view text) {
    // For a text of the form "x,y", the first pass reads x and drops two characters, and the
    // second finds no comma, reads y and returns. One unknown name refuses the whole text.
    rules::CardList cards;
    for (;;) {
        const std::size_t comma = text.find(',');
        const auto card = rules::Card::FromName(text.substr(0, comma));
        if (!card) {
            return std::nullopt;
        }
        cards.push_back(*card);
        if (comma == std::string_view::npos) {
            return cards;
        }
        text.remove_prefix(comma + 1);
    }
}

// Packs a deal into the text that is both judged and stored. ApplyDeal reads the same three keys
// back, so a change here must keep stored steps readable.
std::string DealData(const std::string& playerCards, const std::string& boardCards,
                     const std::string& enemyCards) {
    return nlohmann::ordered_json{{"playerCardsList", playerCards},
                                  {"playAreaCardsList", boardCards},
                                  {"enemyCardsList", enemyCards}}
        .dump();
}

// The master's side of the match: its deals come in from outside, and the cards left when
// nobody has captured go to it, as both tables give them.
rules::MatchOptions MasterView() {
    rules::MatchOptions options;
    options.nobody = Side::Player;
    options.dealsItself = false;
    return options;
}

}  // namespace

struct MatchReferee::Replay {
    explicit Replay(const MatchRecord& match)
        : round(match.round), master(match.master), engine(rng, MasterView()) {
        // A Replay covers one round, so to the engine each round is a match of its own.
        engine.StartNewMatch(Side::Player);
    }

    // Why the step cannot be taken, or nothing when it was applied.
    std::optional<std::string> Apply(const RefereeStep& step) {
        switch (step.kind) {
            case RefereeStepKind::Deal:
                return ApplyDeal(step);
            case RefereeStepKind::Move:
                return ApplyMove(step);
            case RefereeStepKind::Claim:
                if (std::find(claims.begin(), claims.end(), step.sender) == claims.end()) {
                    claims.push_back(step.sender);
                }
                return std::nullopt;
        }
        return "unknown step";
    }

    std::optional<std::string> ApplyDeal(const RefereeStep& step) {
        if (step.sender != master) {
            return "only the match's master deals";
        }
        // With exceptions off, malformed text parses to a discarded value; that is no object, so
        // the lambda below answers nothing and the deal is refused.
        const auto data = nlohmann::json::parse(step.data, nullptr, false);
        const auto text = [&data](const char* key) -> std::optional<rules::CardList> {
            if (!data.is_object() || !data.contains(key) || !data[key].is_string()) {
                return std::nullopt;
            }
            return rules::ReadDealText(data[key].get<std::string>());
        };
        const auto theirs = text("playerCardsList");
        const auto board = text("playAreaCardsList");
        const auto own = text("enemyCardsList");
        if (!theirs || !board || !own) {
            return "the deal is not distinct deck numbers 0..39";
        }
        const auto expected = engine.ExpectedDeal();
        if (!expected) {
            return "no deal is due";
        }
        // Cards on the board mark a game's deal. If a game's deal is due and the board is empty,
        // game is false while the comparison is true, so the deal is refused as the wrong kind.
        const bool game = !board->empty();
        if (game != (*expected == rules::DealKind::Game)) {
            return game ? "a round's deal is due, not a game's" : "a game's deal is due";
        }
        // The keys are named from the other player's side, so the hands swap here: enemyCardsList
        // is the master's own and goes first, playerCardsList goes last.
        const rules::DealError error = engine.ApplyDeal(rules::Deal{*own, *board, *theirs});
        if (error != rules::DealError::None) {
            return rules::ToString(error);
        }
        engine.AdvanceUntilMove();
        return std::nullopt;
    }

    std::optional<std::string> ApplyMove(const RefereeStep& step) {
        // Anyone but the master is taken as the opponent, so the caller must pass one of the
        // match's two players.
        const Side side = step.sender == master ? Side::Player : Side::Opponent;
        const auto cards = ReadMoveCards(step.data);
        if (!cards) {
            return "the move names something that is no card";
        }
        if (!engine.TurnOpen() || engine.Mover() != side) {
            return engine.ExpectedDeal() ? "a deal is due first" : "not the sender's turn";
        }
        // The text does not mark the played card; it is told apart by being the one card from the
        // sender's hand.
        const auto move = engine.MoveFromCards(side, *cards);
        if (!move) {
            return "the move holds no card, or more than one, of the sender's hand";
        }
        const rules::MoveOutcome outcome = engine.Play(side, *move);
        if (!outcome.Ok()) {
            return rules::ToString(outcome.error);
        }
        engine.AdvanceUntilMove();
        return std::nullopt;
    }

    int round;
    std::string master;
    // Unused: the replay never deals or draws; the engine only needs a source.
    rules::SeededRandom rng{0};
    // Must stay declared after rng, which its constructor takes: members are initialised in order
    // of declaration.
    rules::MatchEngine engine;
    std::vector<std::string> claims;
    bool unfollowed = false;
    std::int64_t lastUseMs = 0;
};

MatchReferee::MatchReferee(std::shared_ptr<spdlog::logger> log) : log_(std::move(log)) {}

// Defined here because unique_ptr needs the complete Replay type to delete it.
MatchReferee::~MatchReferee() = default;

MatchReferee::Replay& MatchReferee::ReplayOf(Storage& storage, const MatchRecord& match,
                                             std::int64_t nowMs) {
    // A held replay serves one round under one master. When the record moves from round 1 to round
    // 2, or names another master, a replay rebuilt for the new record takes its place. The
    // returned reference stays valid until that entry is replaced or erased, since the map holds
    // pointers.
    auto found = replays_.find(match.matchId);
    if (found == replays_.end() || found->second->round != match.round ||
        found->second->master != match.master) {
        // Built aside, so a failed read leaves no half-built replay behind.
        auto built = std::make_unique<Replay>(match);
        Rebuild(storage, match, *built);
        found = replays_.insert_or_assign(match.matchId, std::move(built)).first;
    }
    found->second->lastUseMs = nowMs;
    return *found->second;
}

void MatchReferee::Rebuild(Storage& storage, const MatchRecord& match, Replay& replay) {
    const std::vector<RefereeStep> steps = storage.ListRefereeSteps(match.matchId, match.round);
    // Relayed moves without stored steps mean the start of the round is lost; an empty list alone
    // is just a new round.
    if (steps.empty() && match.movesRelayed) {
        replay.unfollowed = true;
        log_->warn(
            "match {} round {}: its moves came before the server kept them; the round "
            "cannot be followed and counts for nobody",
            match.matchId, match.round);
    }
    for (const RefereeStep& step : steps) {
        if (auto fault = replay.Apply(step)) {
            replay.unfollowed = true;
            log_->warn(
                "match {} round {}: a stored step does not replay ({}); the round "
                "cannot be followed and counts for nobody",
                match.matchId, match.round, *fault);
            // Later steps build on the state this one should have reached, so none of them is
            // tried.
            return;
        }
    }
}

// Finds or rebuilds the replay, applies the step, then appends it to storage. An unfollowed round
// gets no further deals or moves stored, while after a refusal the sender can try again from the
// same position.
MatchReferee::Judgement MatchReferee::Judge(Storage& storage, const MatchRecord& match,
                                            const RefereeStep& step, std::int64_t nowMs) {
    Replay& replay = ReplayOf(storage, match, nowMs);
    if (replay.unfollowed) {
        return {Verdict::Unfollowed, {}};
    }
    if (auto fault = replay.Apply(step)) {
        // A refused step changed nothing, so the replay stays as it was.
        return {Verdict::Refused, *fault};
    }
    storage.AppendRefereeStep(match.matchId, match.round, step);
    return {Verdict::Accepted, {}};
}

MatchReferee::Judgement MatchReferee::JudgeDeal(Storage& storage, const MatchRecord& match,
                                                const std::string& sender,
                                                const std::string& playerCards,
                                                const std::string& boardCards,
                                                const std::string& enemyCards, std::int64_t nowMs) {
    return Judge(
        storage, match,
        RefereeStep{RefereeStepKind::Deal, sender, DealData(playerCards, boardCards, enemyCards)},
        nowMs);
}

MatchReferee::Judgement MatchReferee::JudgeMove(Storage& storage, const MatchRecord& match,
                                                const std::string& sender,
                                                const std::string& moveList, std::int64_t nowMs) {
    return Judge(storage, match, RefereeStep{RefereeStepKind::Move, sender, moveList}, nowMs);
}

MatchReferee::Outcome MatchReferee::RoundOutcome(Storage& storage, const MatchRecord& match,
                                                 std::int64_t nowMs) {
    Replay& replay = ReplayOf(storage, match, nowMs);
    Outcome outcome;
    if (replay.unfollowed) {
        outcome.state = Outcome::State::Unfollowed;
        return outcome;
    }
    // The engine is asked for a winner only once it has finished. Without one, the default state,
    // Running, is returned.
    const auto winner = replay.engine.Finished() ? replay.engine.MatchWinner() : std::nullopt;
    if (!winner) {
        return outcome;
    }
    outcome.state = Outcome::State::Over;
    // The engine knows sides, not uids: Player maps back to the master and Opponent to the other
    // player.
    outcome.winner = *winner == Side::Player ? match.master : match.OtherPlayer(match.master);
    outcome.winnerClaimed = std::find(replay.claims.begin(), replay.claims.end(), outcome.winner) !=
                            replay.claims.end();
    return outcome;
}

void MatchReferee::HoldClaim(Storage& storage, const MatchRecord& match,
                             const std::string& claimant, std::int64_t nowMs) {
    Replay& replay = ReplayOf(storage, match, nowMs);
    const RefereeStep step{RefereeStepKind::Claim, claimant, {}};
    // Checked before storing: Apply drops a repeat from memory, but the append below would still
    // store it. Apply never refuses a claim, so its result is not looked at.
    if (std::find(replay.claims.begin(), replay.claims.end(), claimant) != replay.claims.end()) {
        return;
    }
    replay.Apply(step);
    storage.AppendRefereeStep(match.matchId, match.round, step);
}

void MatchReferee::Forget(const std::string& matchId) {
    replays_.erase(matchId);
}

void MatchReferee::ForgetAll() {
    replays_.clear();
}

void MatchReferee::DropIdle(std::int64_t idleBeforeMs) {
    std::erase_if(replays_, [idleBeforeMs](const auto& entry) {
        // The bound is exclusive: with idleBeforeMs at 5000, a replay last used at 4999 goes and
        // one used at 5000 stays.
        return entry.second->lastUseMs < idleBeforeMs;
    });
}

}  // namespace zumbra::server
