// Days the business-day recurrences step over, looked up in the calling thread's Holidays file.
#pragma once

#include "platform/core/DayNumber.h"

// True for a Saturday, a Sunday, or a date the Holidays file holds.
bool IsHolidayOrWeekend(core::DayNumber date);
