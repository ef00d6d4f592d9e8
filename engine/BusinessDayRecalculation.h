// Moving a business-day alarm back onto a business day after the holidays changed. The three business-day
// recurrences find their day within the alarm's month the way the next-occurrence computation does, through
// the functions of BusinessDays.h, so a recalculated date is the one the alarm would have been given had the
// holidays always been as they are now:
//  - type 13: the first business day on or after day N of the month the occurrence belongs to (N cut to the
//    month's length; an occurrence pushed over into the next month stays with its own month, so no month is
//    skipped); a day number of 0 becomes 1;
//  - type 14: the first business day of the month of the next date;
//  - type 15: the last business day of the month of the next date.
// The time of day, the done flag and every other field stay as they are; the new date is not compared with
// today. Other recurrences, and alarms that have no next date yet, are left alone.
#pragma once

#include "data/Alarms.h"
#include "engine/BusinessDays.h"

struct BusinessDayRecalculation {
    bool write = false;       // the alarm differs from what was stored: its date or its day number
    bool dateChanged = false; // its next date moved
};

BusinessDayRecalculation RecalculateBusinessDayAlarm(Alarms& alarm, const HolidayOrWeekendTest& isOff);
