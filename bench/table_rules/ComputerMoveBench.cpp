// The computer's move on the boards that make its search work hardest, by board size.
//
// LowCards: the computer holds three aces (15 - 1 = 14 to find) and the board holds the smallest
// cards left, so the smallest capture needs many cards and many sets stay under 15.
// NoCapture: the computer holds three tens and the board only cards that no set of makes 5, so
// every size is searched in vain before the lay-down.
// Random: random boards of that size with three random hand cards.
// OrderingSearch: the rules' own search (every ordering kept) on the LowCards boards, for scale.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

#include "table/rules/ComputerOpponent.h"
#include "table/rules/Deck.h"
#include "tests/table/rules/OrderingSearch.h"

namespace zumbra::rules {
namespace {

struct Position {
    CardList board;
    CardList hand;
};

Card Of(int category, int value) {
    return *Card::FromCategoryValue(category, value);
}

// Cards not in `used`, lowest value first.
CardList LowestFirst(const CardList& used) {
    CardList cards;
    for (int value = 1; value <= 10; ++value) {
        for (int category = 0; category < 4; ++category) {
            const Card card = Of(category, value);
            if (std::find(used.begin(), used.end(), card) == used.end()) {
                cards.push_back(card);
            }
        }
    }
    return cards;
}

Position LowCards(std::size_t size) {
    Position position;
    position.hand = {Of(0, 1), Of(2, 1), Of(3, 1)};
    const CardList rest = LowestFirst(position.hand);
    position.board.assign(rest.begin(), rest.begin() + static_cast<long>(size));
    return position;
}

Position NoCapture(std::size_t size) {
    Position position;
    position.hand = {Of(0, 10), Of(2, 10), Of(3, 10)};
    CardList rest;
    for (const Card card : LowestFirst(position.hand)) {
        if (card.Value() >= 6) {
            rest.push_back(card);
        }
    }
    position.board.assign(rest.begin(), rest.begin() + static_cast<long>(size));
    return position;
}

void RunPositions(benchmark::State& state, const std::vector<Position>& positions) {
    SeededRandom rng(1);
    std::size_t next = 0;
    for (auto _ : state) {
        const Position& position = positions[next];
        next = (next + 1) % positions.size();
        benchmark::DoNotOptimize(ChooseComputerMove(position.board, position.hand, rng));
    }
}

void BM_ComputerMoveLowCards(benchmark::State& state) {
    RunPositions(state, {LowCards(static_cast<std::size_t>(state.range(0)))});
}
BENCHMARK(BM_ComputerMoveLowCards)->DenseRange(0, 12, 2)->Arg(16)->Arg(20)->Arg(28)->Arg(37);

void BM_ComputerMoveNoCapture(benchmark::State& state) {
    RunPositions(state, {NoCapture(static_cast<std::size_t>(state.range(0)))});
}
BENCHMARK(BM_ComputerMoveNoCapture)->Arg(4)->Arg(8)->Arg(12)->Arg(17);

void BM_ComputerMoveRandom(benchmark::State& state) {
    const auto size = static_cast<std::size_t>(state.range(0));
    SeededRandom rng(9);
    std::vector<Position> positions;
    for (int i = 0; i < 256; ++i) {
        CardList deck = FullDeck();
        Shuffle(deck, rng);
        Position position;
        position.board.assign(deck.begin(), deck.begin() + static_cast<long>(size));
        position.hand.assign(deck.begin() + static_cast<long>(size),
                             deck.begin() + static_cast<long>(size) + 3);
        positions.push_back(std::move(position));
    }
    RunPositions(state, positions);
}
BENCHMARK(BM_ComputerMoveRandom)->Arg(4)->Arg(8)->Arg(16)->Arg(24)->Arg(37);

void BM_OrderingSearchLowCards(benchmark::State& state) {
    const Position position = LowCards(static_cast<std::size_t>(state.range(0)));
    SeededRandom rng(1);
    for (auto _ : state) {
        benchmark::DoNotOptimize(test::OrderingSearch(position.board, position.hand, rng));
    }
}
BENCHMARK(BM_OrderingSearchLowCards)->DenseRange(2, 10, 2)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace zumbra::rules
