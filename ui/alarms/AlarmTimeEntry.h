// The alarm form shows an alarm's time as an hour, a minute and, on a 12-hour clock, AM or PM. These are the
// conversions between that and the stored time value, and the time a new alarm starts with.
#pragma once

#include "platform/core/DayNumber.h"

#include <optional>

struct ShownTime {
    int hour = 0; // 0 to 12 on a 12-hour clock, 0 to 23 on a 24-hour clock
    int minute = 0;
    int pm = 0; // 1 = PM; unused on a 24-hour clock
    friend bool operator==(const ShownTime&, const ShownTime&) = default;
};

// 12 is PM, 13 to 23 are 1 to 11 PM, every other hour (0 included) is AM.
ShownTime showTime(core::TimeValue time, bool twentyFourHour);

// The stored time of what is shown: 12 AM is the hour after midnight, 12 PM the hour after noon. Nothing when
// the hour or minute is out of its range.
std::optional<core::TimeValue> readShownTime(const ShownTime& shown, bool twentyFourHour);

// The next whole hour after the clock's hour; `tomorrow` when that is midnight.
struct PrimedTime {
    ShownTime shown;
    bool tomorrow = false;
};
PrimedTime nextWholeHour(core::TimeValue now, bool twentyFourHour);

// A spin stepped past its end comes round: a minute above 59 is 0 and below 0 is 55; an hour above 23 (12 on
// a 12-hour clock) is 0 and below 0 is 23 (12).
int wrapHour(int hour, bool twentyFourHour);
int wrapMinute(int minute);
