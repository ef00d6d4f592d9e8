/*
 * Feeds the current time and the holiday test to the occurrence computation, then refreshes the
 * file baseline.
 */
#include "engine/CalcNextZozodDate.h"

#include "data/Alarms.h"
#include "engine/FileCondition.h"
#include "engine/HolidayOrWeekend.h"
#include "platform/core/Clock.h"
#include "platform/store/DataFolder.h"

Advance MoveToNextOccurrence(Alarms& alarm) {
    const Advance advance = AdvanceToNextOccurrence(alarm, core::now(), IsHolidayOrWeekend);
    // An unchanged alarm keeps its old baseline.
    if (advance != Advance::Unchanged && alarm.FgConditional == 1)
        takeBaseline(alarm, currentStamp(alarm, store::dataFolder()));
    return advance;
}

