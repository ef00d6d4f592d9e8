/*
 * Formats every half hour of one day through the caller's picture, 48 choices in rising order from
 * midnight.
 */
#include "ui/common/TimeOfDayList.h"

#include "platform/core/DayNumber.h"
#include "platform/core/Picture.h"

namespace {

constexpr core::TimeValue kStep = 30 * core::kHundredthsPerMinute;

// A text of blanks alone comes back empty: nothing is found, and erase then takes everything.
std::string withoutLeadingBlanks(std::string text) {
    text.erase(0, text.find_first_not_of(' '));
    return text;
}

} // namespace

std::vector<rt::Choice> TimeOfDayChoices(std::string_view picture) {
    const core::Picture shown(picture);
    std::vector<rt::Choice> choices;
    for (core::TimeValue time = core::kMidnight; time < core::kMidnight + core::kHundredthsPerDay;
         time += kStep)
        choices.push_back({withoutLeadingBlanks(shown.format(static_cast<double>(time)))});
    return choices;
}
