// When a snoozed note, a quick alarm or a snooze-all is to come: in so many days, hours and minutes from
// now, or at a date and time the user gives, with the checks (and their messages) of those windows.
//
//   const SnoozeAnswer answer = SnoozeMoment(SnoozeMethod::InMinutes, {.minutes = "5"}, {}, core::now());
//   if (answer.kind == SnoozeAnswer::Kind::At) ... answer.at ...
#pragma once

#include "platform/core/DayNumber.h"

#include <string>

enum class SnoozeMethod { SpecificTime = 0, InMinutes = 1 };

// The three counts as their entries show them ("@n7").
struct SnoozeCounts {
    std::string days{};
    std::string hours{};
    std::string minutes{};
};

struct SnoozeAnswer {
    enum class Kind {
        Nothing, // every count 0: the window stays as it is
        Refused, // the message is shown and the window stays open
        At,
    };
    Kind kind = Kind::Nothing;
    core::DateTime at{};
    std::string message{};
    std::string caption{};
};

// The last day a snoozed or quick alarm may fall on: the end of every one-time alarm's range.
core::DayNumber LastSnoozeDay();

// A specific time is compared by the minute, so the minute now showing on the clock is accepted. Counts
// are whole numbers of at least 0 whose moment falls no later than LastSnoozeDay(); anything else is
// refused with a message rather than wrapped or cut.
SnoozeAnswer SnoozeMoment(SnoozeMethod method, const SnoozeCounts& counts, core::DateTime entered,
                          core::DateTime now);
