#pragma once

#include <functional>
#include <optional>

#include "table/rules/RandomSource.h"
#include "table/rules/SavedMatch.h"
#include "table/rules/Table.h"

namespace zumbra::rules {

// A whole single-player match with the computer opponent on both sides, without the engine: the
// single-player turn engine step for step, for benchmarks, tests and server-side replay.
//
// A new match shuffles, deals 3/4/3 and draws the opener (rng.Below(2) == 1: the player). The
// first turn decision after a start or a resume keeps the stored turn, every later one alternates;
// a round's last move is followed by the next deal without a turn change, so the side that opens a
// game opens all its rounds, and the side that made a game's last move opens the next game.
// After each game the leftovers go to the last capturer (`nobody` when no capture was made in the
// match), points are added and the match ends when one side has more than 10 and more than the
// other.
//
// The save listener sees the match at every point where the table writes "singlePlayer": after
// the first deal, after every move, after the next game's deal and once finished. The driver holds
// a reference to `rng`, which must outlive it.
class MatchEngine {
public:
    using SaveListener = std::function<void(const MatchState&)>;
    // Sees every move after it was applied: the mover, the move and what it did.
    using MoveListener = std::function<void(Side, const Move&, const MoveOutcome&)>;

    explicit MatchEngine(RandomSource& rng, Side nobody = Side::Opponent);
    MatchEngine(const MatchEngine&) = delete;
    MatchEngine& operator=(const MatchEngine&) = delete;

    void OnSave(SaveListener listener) { onSave_ = std::move(listener); }
    void OnMove(MoveListener listener) { onMove_ = std::move(listener); }

    void StartNewMatch();
    // Resumes a save (as read by ReadSavedMatch) the way the table does; a finished save stays
    // finished.
    void Resume(const MatchState& saved);

    // Plays the next move and everything up to the move after it (deals, game ends). Returns
    // whether the match goes on.
    bool Step();
    // Plays to the end of the match.
    void Run();

    bool Finished() const noexcept { return finished_; }
    const Table& CurrentTable() const noexcept { return table_; }
    int Game() const noexcept { return game_; }
    int MovesPlayed() const noexcept { return moves_; }
    // The side to move next; meaningful while the match goes on.
    Side Mover() const noexcept { return myTurn_ ? Side::Player : Side::Opponent; }
    // The save as the table would write it now.
    MatchState Snapshot() const;

private:
    void Advance();
    void EndOfGame();
    void Save();

    RandomSource& rng_;
    Side nobody_;
    SaveListener onSave_;
    MoveListener onMove_;
    Table table_;
    bool myTurn_ = false;
    bool init_ = true;
    bool finished_ = false;
    int game_ = 1;
    int secondsPlayed_ = 0;
    int moves_ = 0;
};

}  // namespace zumbra::rules
