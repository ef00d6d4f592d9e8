// The next occurrence of an alarm, computed from the one that has just come due, without touching any file.
// MoveToNextOccurrence (engine/CalcNextZozodDate.h) adds the file condition's baseline.
#pragma once

#include "data/Alarms.h"
#include "engine/BusinessDays.h"
#include "platform/core/DayNumber.h"

#include <compare>
#include <optional>

struct Occurrence {
    core::DayNumber date = 0;
    core::TimeValue time = 0;
    friend auto operator<=>(const Occurrence&, const Occurrence&) = default;
};

// The occurrence after the alarm's current one (NextZozodDate, AtTime) by its recurrence. Types 1 and 2 with
// no weekday ticked get all seven ticked, and type 13 with day 0 gets day 1; both are kept in the record.
// Nothing when the recurrence has no further occurrence: a count below 1, a type outside 1 to 15, a time
// window no step reaches, no business day within reach. Type 0 stays where it is.
std::optional<Occurrence> NextOccurrence(Alarms& alarm, const HolidayOrWeekendTest& isOff);

enum class Advance {
    Moved,     // to a later occurrence, not done
    Ended,     // no occurrence within the end date: the last one is kept and the alarm is done
    Unchanged, // done as the caller marked it and not recurring (or past its end date): nothing to write
};

// Consumes the alarm's current occurrence. The caller sets FgDone to 1 when the occurrence was used (fired
// or skipped) and leaves it 0 to look ahead. The occurrence on the end date (ToDate) is the last one; an end
// date of 0 counts as passed. Each move goes strictly forward and stays within the kept dates (core::kFirstDay
// to core::kLastDay; an alarm at or moving to a date outside them ends), so a walk over occurrences always
// ends.
Advance AdvanceToNextOccurrence(Alarms& alarm, core::DateTime now, const HolidayOrWeekendTest& isOff);
