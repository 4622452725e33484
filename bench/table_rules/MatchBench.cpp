// Whole matches between two computer opponents on the rules core alone, one core.
#include <benchmark/benchmark.h>

#include "table/rules/MatchEngine.h"

namespace zumbra::rules {
namespace {

void BM_WholeMatch(benchmark::State& state) {
    SeededRandom rng(2026);
    MatchEngine engine(rng);
    std::int64_t moves = 0;
    for (auto _ : state) {
        engine.StartNewMatch();
        engine.Run();
        moves += engine.MovesPlayed();
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["moves/match"] =
        benchmark::Counter(static_cast<double>(moves), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_WholeMatch);

}  // namespace
}  // namespace zumbra::rules
