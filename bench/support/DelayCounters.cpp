/*
 * Sorts a benchmark's delays once, then reads each percentile counter from that sorted copy by
 * rank.
 */
#include "bench/support/DelayCounters.h"

#include <algorithm>
#include <cstddef>

namespace bench_support {

double percentile(const std::vector<double>& sorted, int percent) {
    if (sorted.empty())
        return -1;
    // Adding 99 before dividing rounds the rank up without floating point: 250 delays at 99
    // percent give 24849 / 100 = 248.
    const std::size_t rank = (sorted.size() * static_cast<std::size_t>(percent) + 99) / 100;
    // A percent of 0 gives rank 0; the clamp lifts it to 1 so the index cannot wrap.
    return sorted[std::clamp<std::size_t>(rank, 1, sorted.size()) - 1];
}

void countDelays(benchmark::State& state, std::vector<double> delays) {
    std::sort(delays.begin(), delays.end());
    state.counters["p50_ms"] = percentile(delays, 50);
    state.counters["p90_ms"] = percentile(delays, 90);
    state.counters["p99_ms"] = percentile(delays, 99);
    state.counters["max_ms"] = delays.empty() ? -1 : delays.back();
    // One stall of the machine or the disk shows as one or two here.
    state.counters["over_100ms"] = static_cast<double>(
        std::count_if(delays.begin(), delays.end(), [](double delay) { return delay >= 100; }));
}

} // namespace bench_support
