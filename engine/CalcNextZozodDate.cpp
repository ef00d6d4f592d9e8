#include "engine/CalcNextZozodDate.h"

#include "data/Alarms.h"
#include "data/Dictionary.h"
#include "engine/FileCondition.h"
#include "engine/HolidayOrWeekend.h"
#include "engine/NextOccurrence.h"
#include "platform/core/Clock.h"
#include "platform/store/DataFolder.h"

void CalcNextZozodDate() {
    auto& alarms = Access<Alarms>();
    Alarms& alarm = alarms.record();
    if (AdvanceToNextOccurrence(alarm, core::now(), IsHolidayOrWeekend) == Advance::Unchanged)
        return;
    if (alarm.FgConditional == 1)
        takeBaseline(alarm, currentStamp(alarm, store::dataFolder()));
    (void)alarms.change();
}
