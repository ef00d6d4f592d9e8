/*
 * Composes the tray icon's tip and picks its picture from the same NextAlarmShown. A snooze-all
 * outranks the next alarm in both, so tip and picture agree.
 */
#include "ui/main/TrayTip.h"

#include "platform/core/FixedWidthText.h"
#include "platform/core/Picture.h"

#include <algorithm>

namespace {

// The desktop's layouts keep a blank in place of a leading zero; a tip shows the texts without it.
std::string trimmed(const std::string& text) {
    const std::string_view kept = core::trimRight(text);
    // For a text of blanks only the search gives npos; min() brings that down to the length, so
    // substr() returns an empty text instead of throwing.
    return std::string(kept.substr(std::min(kept.find_first_not_of(' '), kept.size())));
}

std::string dateAndTime(core::DayNumber date, core::TimeValue time) {
    const core::Picture datePicture("@D17");
    const core::Picture timePicture("@T7");
    return trimmed(datePicture.format(date)) + " " + trimmed(timePicture.format(time));
}

} // namespace

std::string TrayTipText(const NextAlarmShown& next) {
    std::string tip = "Dalmo Zozod - No Alarms";
    if (next.nextDate != 0)
        tip = "Dalmo Zozod - Next Zozod " + dateAndTime(next.nextDate, next.nextTime) + " " +
              std::string(core::trimRight(next.note));
    // Comes after the next alarm so that it replaces that tip.
    if (next.snoozeAllUntilDate != 0)
        tip = "Dalmo Zozod - Snoozing Until " + dateAndTime(next.snoozeAllUntilDate, next.snoozeAllUntilTime);
    // An empty note would otherwise leave a blank at the end.
    return std::string(core::trimRight(tip));
}

std::string_view TrayIconFile(const NextAlarmShown& next) {
    return next.snoozeAllUntilDate != 0 ? kSnoozingTrayIcon : kTrayIcon;
}
