/*
 * Reads the holidays once, then lets a progress window drive the recalculation run batch by batch
 * until it reports no more, so every batch works from the same set.
 */
#include "ui/lists/ReCalcNextZozodDateForHolidays.h"

#include "engine/HolidayOrWeekend.h"
#include "engine/HolidayRecalculationRun.h"
#include "platform/core/ProgramLog.h"
#include "platform/framework/ProgressWindow.h"

void ReCalcNextZozodDateForHolidays() {
    const auto isOff = HolidayOrWeekendAsStoredNow();
    if (!isOff) {
        core::writeLog("The business-day alarms were not recalculated: the holidays could not be read");
        return;
    }
    HolidayRecalculationRun run(*isOff);
    fw::ProgressWindow progress("ReCalcNextZozodDateForHolidays", "Processing Records", [&run] {
        const bool more = run.processBatch(kHolidayRecalculationBatch);
        return fw::ProgressStep{.done = !more, .percent = run.percent()};
    });
    (void)progress.run();
    // Runs after a cancel too, as the progress window's result is ignored.
    run.finish();
}
