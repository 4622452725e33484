// The older table headless: the frame that builds the scene (fit, layout, deal), one frame in the
// middle of a match (update and routines; the headless runtime draws nothing), and a whole match
// played by the scripted player. Frame figures are thread CPU time, which other processes on a
// shared machine do not inflate as they do wall time; the whole match is wall time.
#include <benchmark/benchmark.h>

#include <vector>

#include "bench/support/FrameTimes.h"
#include "tests/table/older/OlderTableFixture.h"

namespace {

using benchsupport::ReportPercentiles;
using benchsupport::ThreadMicros;

void BM_OlderTableLoadFrame(benchmark::State& state) {
    oldertest::OlderTable table;
    std::vector<double> micros;
    for (auto _ : state) {
        table.preferences->DeleteKey("singlePlayer");
        table.runtime->Scenes().Load("Game");
        const double before = ThreadMicros();
        table.runtime.Step();
        micros.push_back(ThreadMicros() - before);
    }
    ReportPercentiles(state, std::move(micros));
}
BENCHMARK(BM_OlderTableLoadFrame)->Iterations(50);

void BM_OlderTableFrameMidMatch(benchmark::State& state) {
    oldertest::OlderTable table;
    table.StartWithoutCarrier();
    for (int move = 0; move < 4; ++move) {
        table.WaitForTurn();
        table.PlayOneMove();
    }
    std::vector<double> micros;
    for (auto _ : state) {
        const double before = ThreadMicros();
        table.runtime.Step();
        micros.push_back(ThreadMicros() - before);
        if (table.ToMove()) {
            table.PlayOneMove();
        }
    }
    ReportPercentiles(state, std::move(micros));
}
BENCHMARK(BM_OlderTableFrameMidMatch)->Iterations(3000);

void BM_OlderWholeMatch(benchmark::State& state) {
    for (auto _ : state) {
        oldertest::OlderTable table;
        table.StartWithoutCarrier();
        if (!table.PlayToTheEnd()) {
            state.SkipWithError("the match did not end");
            return;
        }
    }
}
BENCHMARK(BM_OlderWholeMatch)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
