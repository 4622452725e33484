#include <benchmark/benchmark.h>

#include <string>

#include "menus/olderonline/GameListFilter.h"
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

void ThreeFilters(benchmark::State& state) {
    const std::optional<platform::Json> games = FiveHundredGames();
    const std::optional<std::string> player("PLAYER0123456789");
    for (auto _ : state) {
        benchmark::DoNotOptimize(gamelist::Filter(games, gamelist::Kind::Waiting, player, nullptr));
        benchmark::DoNotOptimize(gamelist::Filter(games, gamelist::Kind::Open, player, nullptr));
        benchmark::DoNotOptimize(
            gamelist::Filter(games, gamelist::Kind::Finished, player, nullptr));
    }
    state.SetLabel("500 elements");
}
BENCHMARK(ThreeFilters)->Unit(benchmark::kMillisecond);

}  // namespace
