#include "ui/lists/ReCalcNextZozodDateForHolidays.h"

#include "engine/HolidayOrWeekend.h"
#include "engine/HolidayRecalculationRun.h"
#include "platform/core/ProgramLog.h"
#include "platform/framework/ProgressWindow.h"

namespace {

// Alarms looked at on each tick of the progress window: a pass over a large file ends briskly, while Cancel
// and a redraw are never far off.
constexpr int kAlarmsPerTick = 2000;

} // namespace

void ReCalcNextZozodDateForHolidays() {
    const auto isOff = HolidayOrWeekendAsStoredNow();
    if (!isOff) {
        core::writeLog("The business-day alarms were not recalculated: the holidays could not be read");
        return;
    }
    HolidayRecalculationRun run(*isOff);
    fw::ProgressWindow progress("ReCalcNextZozodDateForHolidays", "Processing Records", [&run] {
        const bool more = run.processBatch(kAlarmsPerTick);
        return fw::ProgressStep{.done = !more, .percent = run.percent()};
    });
    (void)progress.run();
    run.finish();
}
