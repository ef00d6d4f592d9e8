/*
 * Converts between the stored time and the hour, minute and PM flag of the form, proposes the next
 * whole hour for a new alarm and wraps spin values at their ends.
 */
#include "ui/alarms/AlarmTimeEntry.h"

ShownTime showTime(core::TimeValue time, bool twentyFourHour) {
    const core::ClockTime clock = core::clockTimeOf(time);
    ShownTime shown{clock.hours, clock.minutes, 0};
    if (!twentyFourHour && clock.hours >= 12) {
        shown.pm = 1;
        // Noon stays 12 and only becomes PM, while 13:05 turns into 1:05 PM.
        if (clock.hours > 12)
            shown.hour -= 12;
    }
    return shown;
}

std::optional<core::TimeValue> readShownTime(const ShownTime& shown, bool twentyFourHour) {
    if (shown.minute < 0 || shown.minute > 59 || shown.hour < 0)
        return std::nullopt;
    int hour = shown.hour;
    if (twentyFourHour) {
        if (hour > 23)
            return std::nullopt;
    } else {
        if (hour > 12)
            return std::nullopt;
        // 12 has to become 0 before the PM half is added: 12 AM gives 0, 12 PM gives 12 and 1 PM
        // gives 13.
        hour %= 12;
        if (shown.pm == 1)
            hour += 12;
    }
    return core::makeTime(hour, shown.minute);
}

PrimedTime nextWholeHour(core::TimeValue now, bool twentyFourHour) {
    const int hour = core::clockTimeOf(now).hours + 1; // 1 to 24
    PrimedTime primed;
    primed.tomorrow = hour == 24;
    if (twentyFourHour) {
        primed.shown = {hour % 24, 0, 0};
    } else if (hour == 24) {
        // At 23:40 the hour is 24, shown as 12 AM with `tomorrow` set.
        primed.shown = {12, 0, 0};
    } else {
        primed.shown = {hour > 12 ? hour - 12 : hour, 0, hour >= 12 ? 1 : 0};
    }
    return primed;
}

int wrapHour(int hour, bool twentyFourHour) {
    const int top = twentyFourHour ? 23 : 12;
    if (hour > top)
        return 0;
    if (hour < 0)
        return top;
    return hour;
}

int wrapMinute(int minute) {
    if (minute > 59)
        return 0;
    if (minute < 0)
        return 55;
    return minute;
}
