// One pass of the holiday recalculation over every alarm of the calling thread's Alarms file, done alarms
// included, a batch at a time so that a progress window can drive it from its timer and stop it between
// batches. The first batch finds the alarms whose date (or day number) must change, from the few fields that
// tell it; each batch then writes a share of them in one commit.
//
// Each such alarm is read again inside the write transaction and recalculated from what is stored then,
// and only its date and day number are written, with the store's change check, so an alarm that another
// thread or program changed since it was found is never overwritten with old values: its own save placed
// it, and the pass moves it only if it still needs it. A refused or failed write is told by the Alarms file
// manager and the pass goes on with the next alarm.
//
//   HolidayRecalculationRun run(*HolidayOrWeekendAsStoredNow());
//   while (run.processBatch(kHolidayRecalculationBatch)) { /* show run.percent() */ }
//   run.finish();                 // the next alarm read again when any date moved
#pragma once

#include "engine/BusinessDays.h"

#include <cstdint>
#include <vector>

// Alarms written in each batch, in one commit: few commits end a pass over a large file briskly (each one
// waits for the disk), while Cancel and a redraw between batches are never far off.
inline constexpr int kHolidayRecalculationBatch = 10000;

class HolidayRecalculationRun {
public:
    explicit HolidayRecalculationRun(HolidayOrWeekendTest isOff);

    // Finds the alarms to move on the first call, then writes up to `count` of them on each; false once
    // every one was written (or the file cannot be read).
    bool processBatch(int count);
    // Some alarm's next date moved.
    bool alarmsChanged() const { return alarmsChanged_; }
    std::int64_t alarmsRead() const { return read_; }
    // How far the pass is through the alarms to move, 0 to 100.
    int percent() const;
    // When a date moved: reads the next alarm again and tells the alarm list and Main (GLO:AlarmsChanged).
    // Also after a cancelled pass: the alarms already processed keep their new dates.
    void finish();

private:
    // The positions of the alarms whose date or day number must change; false when the file cannot be read.
    bool findAlarmsToMove();
    void recalculate(std::int64_t position);

    HolidayOrWeekendTest isOff_;
    bool started_ = false;
    bool ended_ = false;
    bool alarmsChanged_ = false;
    std::int64_t read_ = 0;
    std::vector<std::int64_t> toMove_;
    std::size_t moved_ = 0; // toMove_[0, moved_) were written (or left, when they no longer needed it)
};
