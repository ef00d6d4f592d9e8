// Days the business-day recurrences step over, looked up in the calling thread's Holidays file.
#pragma once

#include "engine/BusinessDays.h"
#include "platform/core/DayNumber.h"

#include <optional>

// True for a Saturday, a Sunday, or a date the Holidays file holds.
bool IsHolidayOrWeekend(core::DayNumber date);

// The same test over the holidays as they are stored now, read once, for a pass over many alarms that would
// otherwise ask the file for every day it steps over. Nothing when the Holidays file cannot be read (the
// reader was told why).
std::optional<HolidayOrWeekendTest> HolidayOrWeekendAsStoredNow();
