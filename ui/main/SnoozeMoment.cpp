/*
 * Turns the user's entries into a moment, a refusal with its message, or nothing. It touches
 * neither window nor clock: the present moment is a parameter, so the same input gives the same
 * answer. SnoozeMoment() picks one of two paths: a specific time is compared with now, while
 * counts are read, bounded and added to now. Both paths end at LastSnoozeDay() and share
 * outOfRange() for what lies beyond it.
 */
#include "ui/main/SnoozeMoment.h"

#include "platform/core/Picture.h"

#include <cmath>
#include <optional>

namespace {

constexpr std::string_view kMustBeFuture = "Invalid Next Zozod Date/Time - Must Be Future";
constexpr std::string_view kPleaseInput = " Please input a future date/time in the Next Zozod Date box.";
constexpr std::string_view kOutOfRange = "Invalid Snooze Period";

// A count as a whole number of at least 0; nothing for a fraction, a negative number or a text that is
// not a number.
std::optional<std::int64_t> countOf(const std::string& shown) {
    const auto value = core::Picture("@n7").deformat(shown);
    // The floor test refuses fractions such as 1.5. The upper bound keeps the cast and the later
    // products within 64 bits: 1e12 hours are 3.6e17 hundredths, while 2^63 is about 9.2e18.
    if (!value || *value < 0 || *value != std::floor(*value) || *value > 1e12)
        return std::nullopt;
    return static_cast<std::int64_t>(*value);
}

SnoozeAnswer refused(std::string message, std::string_view caption) {
    return {
        .kind = SnoozeAnswer::Kind::Refused, .message = std::move(message), .caption = std::string(caption)};
}

SnoozeAnswer outOfRange() {
    return refused(
        "The days, hours and minutes must be whole numbers of 0 or more, and the alarm must fall no "
        "later than " +
            core::Picture("@D17").format(LastSnoozeDay()) + ".",
        kOutOfRange);
}

std::string shown(std::string_view picture, core::TimeValue value) {
    return core::Picture(picture).format(static_cast<double>(value));
}

SnoozeAnswer atSpecificTime(core::DateTime entered, core::DateTime now) {
    // A time of 0, as from an entry that could not be read, becomes midnight at the start of the
    // entered day. For today that is refused unless the clock is still in its first minute.
    const core::TimeValue time = entered.time == 0 ? core::kMidnight : entered.time;
    // Whole minutes since midnight, seconds dropped. At 14:30:45 an entry of 14:30 gives 870 on
    // both sides and is accepted, although it is 45 seconds past; 14:29 gives 869 and is refused.
    const auto minuteOf = [](core::TimeValue t) {
        return (t - core::kMidnight) / core::kHundredthsPerMinute;
    };
    if (entered.date == now.date && minuteOf(time) < minuteOf(now.time))
        return refused("The current system time is " + shown("@t7", now.time) +
                           " and the time you entered for the next alarm is " + shown("@t7", time) +
                           std::string(kPleaseInput),
                       kMustBeFuture);
    if (entered.date < now.date)
        return refused("The current system date is " + shown("@d17", now.date) +
                           " and the date you entered for the next alarm is " + shown("@d17", entered.date) +
                           std::string(kPleaseInput),
                       kMustBeFuture);
    if (entered.date > LastSnoozeDay())
        return outOfRange();
    return {.kind = SnoozeAnswer::Kind::At, .at = {entered.date, time}};
}

SnoozeAnswer inMinutes(const SnoozeCounts& counts, core::DateTime now) {
    const auto days = countOf(counts.days);
    const auto hours = countOf(counts.hours);
    const auto minutes = countOf(counts.minutes);
    if (!days || !hours || !minutes)
        return outOfRange();
    // All counts 0 gives a default answer, whose kind is Nothing: no moment and no message.
    if (*days == 0 && *hours == 0 && *minutes == 0)
        return {};
    const std::int64_t daysLeft = LastSnoozeDay() - now.date;
    const std::int64_t hundredths =
        *hours * core::kHundredthsPerHour + *minutes * core::kHundredthsPerMinute; // below 2^63 by far
    // Each part is tested alone before anything is added, so that the sum and the narrowing cast
    // of the days stay in range.
    if (*days > daysLeft || hundredths / core::kHundredthsPerDay > daysLeft)
        return outOfRange();
    core::DateTime at = core::addHundredths(now, hundredths);
    at.date += static_cast<core::DayNumber>(*days);
    // Parts that fit singly can be too long together: with 10 days left, 6 days and 144 hours both
    // pass the test above but land 12 days ahead.
    if (at.date > LastSnoozeDay())
        return outOfRange();
    return {.kind = SnoozeAnswer::Kind::At, .at = at};
}

} // namespace

core::DayNumber LastSnoozeDay() {
    return core::makeDate(12, 31, 2700);
}

SnoozeAnswer SnoozeMoment(SnoozeMethod method, const SnoozeCounts& counts, core::DateTime entered,
                          core::DateTime now) {
    return method == SnoozeMethod::SpecificTime ? atSpecificTime(entered, now) : inMinutes(counts, now);
}
