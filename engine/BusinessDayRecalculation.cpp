/*
 * Computes the new date in memory and saves nothing. Each recurrence case produces a candidate day
 * or none, and the shared ending compares it with the alarm's current date and sets the flags the
 * caller acts on.
 */
#include "engine/BusinessDayRecalculation.h"

#include "engine/DateRoutines.h"
#include "engine/RecurrenceTypes.h"
#include "platform/core/ProgramLog.h"

#include <optional>
#include <string>

BusinessDayRecalculation RecalculateBusinessDayAlarm(Alarms& alarm, const HolidayOrWeekendTest& isOff) {
    BusinessDayRecalculation result;
    const core::DayNumber next = alarm.NextZozodDate;
    if (next == 0)
        return result;
    std::optional<core::DayNumber> moved;
    switch (static_cast<RecurrenceType>(static_cast<int>(alarm.RecurType))) {
    case RecurrenceType::MonthsOn1stBusinessDayOnOrAfterDay: {
        if (alarm.OnOrAfterDayNumber == 0) {
            alarm.OnOrAfterDayNumber = 1;
            // Set before the search, so the corrected day number is still reported when the date
            // stays put or no business day is found.
            result.write = true;
        }
        const int day = alarm.OnOrAfterDayNumber;
        moved = firstBusinessDayOnOrAfterDay(monthOfBusinessDayOccurrence(next, day), day, isOff);
        break;
    }
    case RecurrenceType::MonthsOnFirstBusinessDay:
        moved = firstBusinessDayOnOrAfterDay(monthOf(next), 1, isOff);
        break;
    case RecurrenceType::MonthsOnLastBusinessDay:
        moved = lastBusinessDayUntil(EndOfMonth(next, EndOfMonthMode::LastDay), isOff);
        break;
    default:
        return result;
    }
    if (!moved) {
        core::writeLog("Alarm " + std::to_string(alarm.ZozodNo) +
                       " keeps its date: no business day was found near it");
        return result;
    }
    // An equal date leaves both flags as they were, so an alarm already on the right day causes no
    // needless write.
    if (*moved != next) {
        alarm.NextZozodDate = *moved;
        result.write = result.dateChanged = true;
    }
    return result;
}
