#include <benchmark/benchmark.h>

#include <string>

#include "backends/headless/HeadlessRuntime.h"
#include "bench/olderonline/OlderGameList.h"
#include "engine/GameObject.h"
#include "menus/olderonline/MenuPlayFab_Controller.h"

namespace {

enum class Round { ReadBefore, OneGameChanged, EveryDocumentNew, AfterAReset };

// The client's three filters as the overlay and each refresh call them, in the order they call
// them, over 500 games. On a list read before (each refresh brings the same list while nothing
// changed) the filters only build their rows. A refresh after a move brings one changed document
// among games read before. Every document new with the last rows held is a refresh in which every
// game changed: all 500 are read, and the 500 documents of the last list are let go in the same
// call. Every document new after a reset is the first list a visit reads: the overview's close
// (resetGames) let the last visit's rows and documents go, so only the reading is measured.
void ThreeFiltersOnTheClient(benchmark::State& state) {
    const auto round = static_cast<Round>(state.range(0));
    backends::headless::HeadlessRuntime runtime;
    auto& client = runtime->Scenes().CreateObject("Client").AddComponent<MenuPlayFab_Controller>();
    client.playerPlayFabId = olderbench::kPlayer;
    // Two lists whose documents all differ (another game number), taken in turn.
    const platform::Json lists[] = {olderbench::GameList(500, 3), olderbench::GameList(500, 4)};
    platform::Json games = lists[0];
    client.games = games;
    benchmark::DoNotOptimize(client.GetOpenGames());
    std::size_t rounds = 0;
    for (auto _ : state) {
        if (round != Round::ReadBefore) {
            state.PauseTiming();
            if (round == Round::OneGameChanged) {
                games[rounds % 500] = lists[rounds / 500 % 2 == 0 ? 1 : 0][rounds % 500];
            } else {
                games = lists[(rounds + 1) % 2];
            }
            if (round == Round::AfterAReset) {
                client.resetGames();
            }
            ++rounds;
            client.games = games;
            state.ResumeTiming();
        }
        benchmark::DoNotOptimize(client.GetWaitingGames());
        benchmark::DoNotOptimize(client.GetOpenGames());
        benchmark::DoNotOptimize(client.GetFinishedGames());
    }
    const char* labels[] = {"500 elements, read before", "500 elements, one game changed",
                            "500 elements, every document new, last rows held",
                            "500 elements, every document new, a visit's first list"};
    state.SetLabel(labels[state.range(0)]);
}
BENCHMARK(ThreeFiltersOnTheClient)
    ->Arg(static_cast<int>(Round::ReadBefore))
    ->Arg(static_cast<int>(Round::OneGameChanged))
    ->Arg(static_cast<int>(Round::EveryDocumentNew))
    ->Arg(static_cast<int>(Round::AfterAReset))
    ->Unit(benchmark::kMillisecond);

}  // namespace
