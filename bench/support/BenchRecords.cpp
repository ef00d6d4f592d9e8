/*
 * Fills a store file through one template that primes, describes and inserts each record, then
 * commits them all together. addLog and addAlarms set the common fields before calling the
 * benchmark's own function, which can therefore overwrite them.
 */
#include "bench/support/BenchRecords.h"

#include "data/Dictionary.h"

#include <cstdlib>

namespace bench_support {

namespace {

// The time of the i-th of `perDay` records of a day, a minute after the one before.
core::TimeValue minuteOfDay(int i, int perDay) {
    // The 1 keeps the first time of a day from being zero. Record 149 at fifty a day gives 1 + 49
    // * 6000 = 294001.
    return 1 + (i % perDay) * 6000;
}

template <class Rec> void addRecords(int count, const std::function<void(int, Rec&)>& describe) {
    auto& file = Access<Rec>();
    auto transaction = file.transaction();
    for (int i = 0; i < count; ++i) {
        (void)file.primeRecord();
        describe(i, file.record());
        if (file.insert() != store::Status::Ok)
            std::abort();
    }
    if (transaction.commit() != store::Status::Ok)
        std::abort();
}

} // namespace

void addLog(int entries, core::DayNumber firstDay, const std::function<void(int, ZozodLog&)>& describe) {
    addRecords<ZozodLog>(entries, [&](int i, ZozodLog& entry) {
        entry.ZozodNo = i % 500;
        // Whole-number division: entry 250 falls on firstDay + 2.
        entry.LogDate = firstDay + i / 100;
        entry.LogTime = minuteOfDay(i, 100);
        entry.LogDesc = "Zozod fired";
        describe(i, entry);
    });
}

void addAlarms(int count, const std::function<void(int, Alarms&)>& describe) {
    addRecords<Alarms>(count, [&](int i, Alarms& alarm) {
        alarm.AtTime = minuteOfDay(i, 50);
        describe(i, alarm);
    });
}

} // namespace bench_support
