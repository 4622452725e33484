#pragma once

#include <vector>

#include <benchmark/benchmark.h>

namespace benchsupport {

// The calling thread's CPU time in microseconds. Frame figures use it rather than wall time,
// which other processes on a shared machine inflate.
[[nodiscard]] double ThreadMicros();

// Sets the counters median_us, p99_us and max_us of `micros`, one figure per frame; nothing for
// none.
void ReportPercentiles(benchmark::State& state, std::vector<double> micros);

}  // namespace benchsupport
