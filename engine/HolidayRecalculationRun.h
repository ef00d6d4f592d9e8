// One pass of the holiday recalculation over every alarm of the calling thread's Alarms file, in alarm
// number order, done alarms included, a batch at a time so that a progress window can drive it from its
// timer and stop it between batches.
//
// Each business-day alarm whose date (or day number) must change is read again just before it is written
// and written with the store's change check, so an alarm that another thread or program changed since it
// was read is never overwritten with old values: its own save already placed it. A refused or failed write
// is told by the Alarms file manager and the pass goes on with the next alarm.
//
//   HolidayRecalculationRun run(*HolidayOrWeekendAsStoredNow());
//   while (run.processBatch(500)) { /* show run.percent() */ }
//   run.finish();                 // the next alarm read again when any date moved
#pragma once

#include "engine/BusinessDays.h"

#include <cstdint>

class HolidayRecalculationRun {
public:
    explicit HolidayRecalculationRun(HolidayOrWeekendTest isOff);

    // Processes up to `count` alarms; false once every alarm was read (or the file cannot be read).
    bool processBatch(int count);
    // Some alarm's next date moved.
    bool alarmsChanged() const { return alarmsChanged_; }
    std::int64_t alarmsRead() const { return read_; }
    // How far the pass is through the alarm numbers, 0 to 100.
    int percent() const;
    // When a date moved: reads the next alarm again and tells the alarm list and Main (GLO:AlarmsChanged).
    // Also after a cancelled pass: the alarms already processed keep their new dates.
    void finish();

private:
    void recalculate(std::int64_t position);

    HolidayOrWeekendTest isOff_;
    bool started_ = false;
    bool ended_ = false;
    bool alarmsChanged_ = false;
    std::int64_t read_ = 0;
    std::int32_t firstNumber_ = 0;
    std::int32_t lastNumber_ = 0;
    std::int32_t currentNumber_ = 0;
};
