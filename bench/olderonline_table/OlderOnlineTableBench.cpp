// The older online table headless: one frame of one phone in the middle of a match against a
// second phone, the documents handed across by the tests' relay (update and routines; the
// headless runtime draws nothing). Frame figures are thread CPU time, which other processes on a
// shared machine do not inflate as they do wall time.
#include <benchmark/benchmark.h>

#include <vector>

#include "bench/support/FrameTimes.h"
#include "tests/table/olderonline/DocumentRelay.h"
#include "tests/table/olderonline/OlderOnlineTableFixture.h"

namespace {

using benchsupport::ReportPercentiles;
using benchsupport::ThreadMicros;
using olderonlinetest::Phone;

void BM_OlderOnlineTableFrameMidMatch(benchmark::State& state) {
    Phone a("a", "b", 11);
    Phone b("b", "a", 12);
    const zumbra::rules::Table deal = olderonlinetest::FreshDeal(3);
    const auto forA = olderonlinetest::OpenedDocument(deal, "a", "b", "a", "a", false);
    const auto forB =
        olderonlinetest::OpenedDocument(olderonlinetest::Mirrored(deal), "b", "a", "a", "a", true);
    a.Open(forA);
    b.Open(forB);
    olderonlinetest::Relay relay(a, b, forA, forB);
    const auto moveWhenDue = [&relay](Phone& phone, bool isA) {
        if (phone.ToMove()) {
            phone.player.PlayOneMove();
            relay.Pump(isA);
        }
    };
    // Into the match: a few moves each.
    for (int frame = 0; frame < 2000; ++frame) {
        a.runtime.Step();
        relay.Pump(true);
        b.runtime.Step();
        relay.Pump(false);
        moveWhenDue(a, true);
        moveWhenDue(b, false);
    }
    std::vector<double> micros;
    for (auto _ : state) {
        const double before = ThreadMicros();
        a.runtime.Step();
        micros.push_back(ThreadMicros() - before);
        relay.Pump(true);
        b.runtime.Step();
        relay.Pump(false);
        moveWhenDue(a, true);
        moveWhenDue(b, false);
    }
    if (a.FinishShown() || a.PanelShown()) {
        state.SkipWithError("the match did not stay in play");
        return;
    }
    ReportPercentiles(state, std::move(micros));
}
BENCHMARK(BM_OlderOnlineTableFrameMidMatch)->Iterations(3000);

}  // namespace
