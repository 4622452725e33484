/*
 * Times how match documents are built and read, with Google Benchmark, on the one mid-game
 * position that MidGame builds. Calls ahead of a loop prepare the MatchViews object and are not
 * timed; the calls inside it are. The finished view or read result goes to DoNotOptimize so that
 * the work cannot be dropped as unused.
 */
#include <benchmark/benchmark.h>

#include <vector>

#include "bench/olderonline/OlderGameList.h"
#include "table/olderonline/MatchDocumentReader.h"
#include "table/olderonline/MatchViews.h"

namespace {

using zumbra::rules::Card;

// MidGame puts card 7 in the enemy hand (7 to 9) and card 6 on the board (3 to 6).
const std::vector<Card> kMove{Card::At(7), Card::At(6)};

void OwnView(benchmark::State& state) {
    const auto source = olderbench::MidGame();
    MatchViews views;
    for (auto _ : state) {
        views.SetPlayerGameInfo(source);
        benchmark::DoNotOptimize(views.PlayerGameInfo());
    }
}
BENCHMARK(OwnView);

void OpponentViewWithMove(benchmark::State& state) {
    const auto source = olderbench::MidGame();
    MatchViews views;
    for (auto _ : state) {
        views.SetEnemyGameInfo(source);
        // The view is set again ahead of every added move, so the figure covers both calls.
        views.AddMoveToEnemyGameInfo(kMove);
        benchmark::DoNotOptimize(views.EnemyGameInfo());
    }
}
BENCHMARK(OpponentViewWithMove);

void NewRound(benchmark::State& state) {
    const auto source = olderbench::MidGame();
    MatchViews views;
    views.SetEnemyGameInfo(source);
    for (auto _ : state) {
        views.SetNewRound(source, kMove);
        benchmark::DoNotOptimize(views.NextRound());
    }
}
BENCHMARK(NewRound);

void FirstMoveOfRound(benchmark::State& state) {
    const auto source = olderbench::MidGame();
    MatchViews views;
    views.SetEnemyGameInfo(source);
    views.SetNewRound(source, kMove);
    for (auto _ : state) {
        views.AddFirstMoveOfRound(source, kMove);
        benchmark::DoNotOptimize(views.EnemyGameInfo());
    }
}
BENCHMARK(FirstMoveOfRound);

void ResultDocument(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(matchdocument::ResultDocument("OPPONENT01234567", 12, 9));
    }
}
BENCHMARK(ResultDocument);

void ReadWithNextRound(benchmark::State& state) {
    MatchViews views;
    const auto source = olderbench::MidGame();
    views.SetEnemyGameInfo(source);
    views.SetNewRound(source, kMove);
    views.AddFirstMoveOfRound(source, kMove);
    for (auto _ : state) {
        benchmark::DoNotOptimize(ReadMatchDocument(views.EnemyGameInfo()));
    }
}
BENCHMARK(ReadWithNextRound);

}  // namespace
