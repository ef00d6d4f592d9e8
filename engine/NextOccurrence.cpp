#include "engine/NextOccurrence.h"

#include "engine/DateRoutines.h"
#include "engine/RecurrenceTypes.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <numeric>

using core::DayNumber;
using core::kHundredthsPerDay;

namespace {

bool isKeptDate(DayNumber day) {
    return day >= core::kFirstDay && day <= core::kLastDay;
}

// Weekday flags run from Monday (index 0) to Sunday (index 6).
int flagIndex(DayNumber day) {
    return (core::weekday(day) + 6) % 7;
}

bool ticked(const Alarms& alarm, int index) {
    return alarm.DaysOfWeek[static_cast<std::size_t>(index)] != 0;
}

// The first ticked weekday as the date routines number it (1 = Sunday ... 7 = Saturday). With none ticked,
// which the alarm form never saves, the weekday of the current occurrence is kept.
int selectedWeekday(const Alarms& alarm) {
    for (int i = 0; i < 7; ++i) {
        if (ticked(alarm, i))
            return (i + 1) % 7 + 1;
    }
    return DayOfWeekNumber(alarm.NextZozodDate);
}

DayNumber firstOfMonth(DayNumber day) {
    const core::CivilDate date = core::civilFromDay(day);
    return core::makeDate(date.month, 1, date.year);
}

DayNumber monthsOnFromFirst(const Alarms& alarm) {
    return DateAdjust("M", alarm.RecurValue, firstOfMonth(alarm.NextZozodDate));
}

// Minutes and hours: the time moves by N units, carrying into the following days, until it lies in the
// daily window. The time of day repeats after 8640000 / gcd(step, 8640000) steps, so a window not reached by
// then is never reached.
std::optional<Occurrence> nextByTime(Alarms& alarm, std::int64_t unit) {
    const std::int64_t step = std::int64_t{alarm.RecurValue} * unit;
    const std::int64_t cycle =
        kHundredthsPerDay / std::gcd(step % kHundredthsPerDay, std::int64_t{kHundredthsPerDay});
    const bool windowed = alarm.FromTime != 0 || alarm.ToTime != 0;
    std::int64_t date = alarm.NextZozodDate;
    std::int64_t time = alarm.AtTime;
    for (std::int64_t additions = 1;; ++additions) {
        time += step;
        if (time > kHundredthsPerDay) {
            const std::int64_t days = (time - 1) / kHundredthsPerDay;
            time -= days * kHundredthsPerDay;
            date += days;
        }
        if (!windowed || (time >= alarm.FromTime && time <= alarm.ToTime))
            break;
        if (additions >= cycle)
            return std::nullopt;
    }
    if (date > std::numeric_limits<DayNumber>::max())
        return std::nullopt;

    if (std::none_of(alarm.DaysOfWeek.begin(), alarm.DaysOfWeek.end(), [](auto flag) { return flag != 0; }))
        alarm.DaysOfWeek.fill(1);
    auto day = static_cast<DayNumber>(date);
    while (!ticked(alarm, flagIndex(day)))
        ++day;
    return Occurrence{day, static_cast<core::TimeValue>(time)};
}

// Weeks: the next ticked day later in the same Monday-to-Sunday week, else the week N weeks on, from the
// earliest ticked day of this week.
DayNumber nextByWeeks(const Alarms& alarm) {
    const DayNumber date = alarm.NextZozodDate;
    const int today = flagIndex(date);
    for (int later = today + 1; later < 7; ++later) {
        if (ticked(alarm, later))
            return date + (later - today);
    }
    DayNumber start = date;
    for (int earlier = 0; earlier < today; ++earlier) {
        if (ticked(alarm, earlier)) {
            start = date - (today - earlier);
            break;
        }
    }
    return DateAdjust("W", alarm.RecurValue, start);
}

// The 1st to 4th chosen weekday of the month N months on.
DayNumber nextNthWeekday(const Alarms& alarm, int nth) {
    const int weekday = selectedWeekday(alarm);
    DayNumber day = monthsOnFromFirst(alarm);
    for (int step = 0; step < 7 && DayOfWeekNumber(day) != weekday; ++step)
        ++day;
    return day + 7 * (nth - 1);
}

std::optional<Occurrence> onDay(std::optional<DayNumber> day, const Alarms& alarm) {
    if (!day)
        return std::nullopt;
    return Occurrence{*day, alarm.AtTime};
}

} // namespace

std::optional<Occurrence> NextOccurrence(Alarms& alarm, const HolidayOrWeekendTest& isOff) {
    const auto type = static_cast<RecurrenceType>(alarm.RecurType);
    if (type == RecurrenceType::Never)
        return Occurrence{alarm.NextZozodDate, alarm.AtTime};
    if (alarm.RecurValue < 1)
        return std::nullopt;
    const std::int32_t n = alarm.RecurValue;
    const DayNumber date = alarm.NextZozodDate;
    switch (type) {
    case RecurrenceType::Minutes:
        return nextByTime(alarm, core::kHundredthsPerMinute);
    case RecurrenceType::Hours:
        return nextByTime(alarm, core::kHundredthsPerHour);
    case RecurrenceType::Days:
        return onDay(DateAdjust("D", n, date), alarm);
    case RecurrenceType::Weeks:
        return onDay(nextByWeeks(alarm), alarm);
    case RecurrenceType::Months:
        return onDay(DateAdjust("M", n, date), alarm);
    case RecurrenceType::Years:
        return onDay(DateAdjust("A", n, date), alarm);
    case RecurrenceType::MonthsOnLastSelectedDay:
        return onDay(LastWeekdayOfMonth(monthsOnFromFirst(alarm), selectedWeekday(alarm)), alarm);
    case RecurrenceType::MonthsAtEndOfMonth:
        return onDay(EndOfMonth(monthsOnFromFirst(alarm), EndOfMonthMode::LastDay), alarm);
    case RecurrenceType::MonthsOn1stSelectedDay:
    case RecurrenceType::MonthsOn2ndSelectedDay:
    case RecurrenceType::MonthsOn3rdSelectedDay:
    case RecurrenceType::MonthsOn4thSelectedDay:
        return onDay(nextNthWeekday(alarm, static_cast<int>(type) - 8), alarm);
    case RecurrenceType::MonthsOn1stBusinessDayOnOrAfterDay: {
        if (alarm.OnOrAfterDayNumber == 0)
            alarm.OnOrAfterDayNumber = 1;
        const int day = alarm.OnOrAfterDayNumber;
        const CalendarMonth target = monthOfBusinessDayOccurrence(date, day).plusMonths(n);
        return onDay(firstBusinessDayOnOrAfterDay(target, day, isOff), alarm);
    }
    case RecurrenceType::MonthsOnFirstBusinessDay:
        return onDay(firstBusinessDayFrom(monthsOnFromFirst(alarm), isOff), alarm);
    case RecurrenceType::MonthsOnLastBusinessDay:
        return onDay(
            lastBusinessDayUntil(EndOfMonth(monthsOnFromFirst(alarm), EndOfMonthMode::LastDay), isOff),
            alarm);
    default:
        return std::nullopt;
    }
}

Advance AdvanceToNextOccurrence(Alarms& alarm, core::DateTime now, const HolidayOrWeekendTest& isOff) {
    const bool recurring = alarm.RecurType != static_cast<int>(RecurrenceType::Never);
    if (recurring && now.date <= alarm.ToDate)
        alarm.FgDone = 0;
    if (alarm.FgDone == 1)
        return Advance::Unchanged;

    if (alarm.NextZozodDate == 0)
        alarm.NextZozodDate = alarm.FromDate;
    const Occurrence previous{alarm.NextZozodDate, alarm.AtTime};
    // A date outside the calendar (an alarm stored before its dates were checked) has no next occurrence.
    const std::optional<Occurrence> next =
        isKeptDate(previous.date) ? NextOccurrence(alarm, isOff) : std::nullopt;
    // An occurrence that does not move forward would be due again at once, and one past the last date would
    // be no date at all, so either ends the alarm instead.
    if (!next || next->date > alarm.ToDate || !isKeptDate(next->date) || (recurring && *next <= previous)) {
        alarm.FgDone = 1;
        return Advance::Ended;
    }
    alarm.NextZozodDate = next->date;
    alarm.AtTime = next->time;
    return Advance::Moved;
}
