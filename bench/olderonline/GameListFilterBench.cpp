#include <benchmark/benchmark.h>

#include <optional>
#include <string>

#include "backends/headless/HeadlessRuntime.h"
#include "engine/GameObject.h"
#include "menus/olderonline/GameListFilter.h"
#include "menus/olderonline/MenuPlayFab_Controller.h"
#include "table/olderonline/MatchDocument.h"

namespace {

using zumbra::rules::Card;

// 500 games, a third each open, waiting and finished, every document a full mid-game view.
platform::Json FiveHundredGames() {
    MatchDocumentSource source;
    for (int n = 0; n < 34; ++n) {
        auto& pile = n < 3    ? source.playerCards
                     : n < 7  ? source.boardCards
                     : n < 10 ? source.enemyCards
                              : source.deckCards;
        pile.push_back(Card::At(n));
    }
    source.playerPlayFabId = "PLAYER0123456789";
    source.dealerPlayFabId = source.playerPlayFabId;
    platform::Json games = platform::Json::array();
    for (int k = 0; k < 500; ++k) {
        source.opponentPlayFabId = "OPPONENT" + std::to_string(k);
        const char* turn = k % 3 == 0 ? "PLAYER0123456789" : k % 3 == 1 ? "OTHER" : "null";
        platform::Json document = matchdocument::OwnView(source, turn);
        games.push_back({{"Value", platform::ToJsonText(document)}});
    }
    return games;
}

// The client's three filters as the overlay and each refresh call them, in the order they call
// them. The list is read once per value of `games`: on a list already read (each refresh brings
// the same list while nothing changed), the filters only build their rows; a new list is decoded
// once by the first filter.
void ThreeFiltersOnTheClient(benchmark::State& state) {
    const bool newList = state.range(0) != 0;
    backends::headless::HeadlessRuntime runtime;
    auto& client = runtime->Scenes().CreateObject("Client").AddComponent<MenuPlayFab_Controller>();
    client.playerPlayFabId = "PLAYER0123456789";
    platform::Json games = FiveHundredGames();
    client.games = games;
    benchmark::DoNotOptimize(client.GetOpenGames());
    int round = 0;
    for (auto _ : state) {
        if (newList) {
            state.PauseTiming();
            // A different value each round, so nothing read before can be reused.
            games[0]["Round"] = ++round;
            client.games = games;
            state.ResumeTiming();
        }
        benchmark::DoNotOptimize(client.GetWaitingGames());
        benchmark::DoNotOptimize(client.GetOpenGames());
        benchmark::DoNotOptimize(client.GetFinishedGames());
    }
    state.SetLabel(newList ? "500 elements, a new list each round" : "500 elements, read before");
}
BENCHMARK(ThreeFiltersOnTheClient)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
