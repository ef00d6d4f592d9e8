// How the benchmarks that time something against a goal report their delays, in milliseconds: the median,
// the 90th and 99th percentiles, the largest, and how many reached 100 ms.
#pragma once

#include <benchmark/benchmark.h>

#include <vector>

namespace bench_support {

// The nearest-rank percentile of sorted delays: the smallest that at least `percent` in a hundred of them do
// not exceed (of 100 delays, the 99th is the second largest, not the largest). -1 when there are none.
double percentile(const std::vector<double>& sorted, int percent);

// Sets p50_ms, p90_ms, p99_ms, max_ms and over_100ms.
void countDelays(benchmark::State& state, std::vector<double> delays);

} // namespace bench_support
