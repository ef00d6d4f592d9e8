/*
 * Formats the day and the clock time for display, cutting trailing blanks from the weekday name so
 * that the comma follows it directly.
 */
#include "ui/main/StatusBarTexts.h"

#include "engine/DateRoutines.h"
#include "platform/core/FixedWidthText.h"
#include "platform/core/Picture.h"

std::string StatusDateText(core::DayNumber today) {
    return std::string(core::trimRight(DayOfWeekName(today))) + ", " + core::Picture("@D4").format(today);
}

std::string StatusTimeText(core::TimeValue clock) {
    return core::Picture("@T3").format(clock);
}
