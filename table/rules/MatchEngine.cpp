#include "table/rules/MatchEngine.h"

#include "table/rules/ComputerOpponent.h"

namespace zumbra::rules {

MatchEngine::MatchEngine(RandomSource& rng, Side nobody) : rng_(rng), nobody_(nobody) {}

void MatchEngine::StartNewMatch() {
    // Reusing the lists keeps a run of matches free of allocations.
    table_.playerScores = {};
    table_.enemyScores = {};
    table_.lastCapturer.reset();
    StartGame(table_, rng_);
    myTurn_ = rng_.Below(2) == 1;
    init_ = true;
    finished_ = false;
    game_ = 1;
    secondsPlayed_ = 0;
    moves_ = 0;
    Save();
    Advance();
}

void MatchEngine::Resume(const MatchState& saved) {
    table_ = saved.table;
    myTurn_ = saved.turn;
    init_ = true;
    finished_ = saved.finished;
    game_ = saved.game;
    secondsPlayed_ = saved.secondsPlayed;
    moves_ = 0;
    if (!finished_) {
        Advance();
    }
}

bool MatchEngine::Step() {
    if (finished_) {
        return false;
    }
    const Side mover = Mover();
    const ComputerMove move = ChooseComputerMove(table_.boardCards, table_.Hand(mover), rng_);
    const MoveOutcome outcome = PlayMove(table_, mover, move.handCard, move.Taken());
    ++moves_;
    if (onMove_) {
        const auto taken = move.Taken();
        onMove_(mover, Move{move.handCard, CardList(taken.begin(), taken.end())}, outcome);
    }
    Save();
    Advance();
    return !finished_;
}

void MatchEngine::Run() {
    while (Step()) {
    }
}

MatchState MatchEngine::Snapshot() const {
    MatchState state;
    state.table = table_;
    state.turn = SavedTurn(myTurn_, init_);
    state.finished = finished_;
    state.game = game_;
    state.secondsPlayed = secondsPlayed_;
    if (finished_) {
        state.table.playerCards.clear();
        state.table.boardCards.clear();
        state.table.enemyCards.clear();
        state.table.deckCards.clear();
    }
    return state;
}

// The turn engine: runs until a side has to move or the match is over.
void MatchEngine::Advance() {
    while (!finished_) {
        if (table_.GameOver()) {
            EndOfGame();
            continue;
        }
        if (table_.HandsEmpty()) {
            DealRound(table_, Side::Player);
            continue;
        }
        if (init_) {
            init_ = false;
        } else {
            myTurn_ = !myTurn_;
        }
        // A side without cards while the other holds some cannot come from play or a valid
        // save; passing the turn keeps the driver from stalling on it.
        if (table_.Hand(Mover()).empty()) {
            myTurn_ = !myTurn_;
        }
        return;
    }
}

void MatchEngine::EndOfGame() {
    const GameEnd end = EndGame(table_, nobody_);
    if (end.matchOver) {
        finished_ = true;
        Save();
        return;
    }
    StartGame(table_, rng_);
    ++game_;
    myTurn_ = !myTurn_;
    Save();
}

void MatchEngine::Save() {
    if (onSave_) {
        onSave_(Snapshot());
    }
}

}  // namespace zumbra::rules
