// The records the benchmarks fill their files with, added on the calling thread in one transaction each;
// a record the store refuses ends the benchmark, as its figures would mean nothing.
#pragma once

#include "data/Alarms.h"
#include "data/ZozodLog.h"
#include "platform/core/DayNumber.h"

#include <functional>

namespace bench_support {

// `entries` log entries from `firstDay` on, a hundred a day a minute apart, of 500 alarms, each "Zozod
// fired"; `describe(i, entry)` adds what the benchmark reads of entry i.
void addLog(int entries, core::DayNumber firstDay, const std::function<void(int, ZozodLog&)>& describe);

// `count` alarms, fifty a day a minute apart; `describe(i, alarm)` gives alarm i its dates and the rest.
void addAlarms(int count, const std::function<void(int, Alarms&)>& describe);

} // namespace bench_support
