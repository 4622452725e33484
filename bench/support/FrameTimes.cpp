/*
 * Reads the calling thread's CPU clock and condenses per-frame times into benchmark counters,
 * sorting its own copy of them.
 */
#include "bench/support/FrameTimes.h"

#include <algorithm>
#include <ctime>

namespace benchsupport {

double ThreadMicros() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e6 + static_cast<double>(now.tv_nsec) / 1e3;
}

void ReportPercentiles(benchmark::State& state, std::vector<double> micros) {
    if (micros.empty()) {
        return;
    }
    std::sort(micros.begin(), micros.end());
    state.counters["median_us"] = micros[micros.size() / 2];
    // With 200 samples this is index 198; with one sample, index 0.
    state.counters["p99_us"] = micros[std::min(micros.size() - 1, micros.size() * 99 / 100)];
    state.counters["max_us"] = micros.back();
}

}  // namespace benchsupport
