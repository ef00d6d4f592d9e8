// The calendar viewer "Dalmo Zozod Vanta": a month at a time, opening on today's, paged back and forth; it
// is for looking only and changes nothing.
#pragma once

#include "engine/BusinessDays.h"
#include "platform/runtime/Control.h"

#include <vector>

void ShowCalendar();

// The weeks of a month, Sunday first: the day of the month in each cell, blank outside the month.
std::vector<rt::ListRow> MonthWeeks(CalendarMonth month);
// "December 2026".
std::string MonthTitle(CalendarMonth month);
