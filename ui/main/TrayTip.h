// The tray icon's tip and picture: the next alarm, or the end of a snooze-all while one is in force.
#pragma once

#include "platform/core/DayNumber.h"

#include <string>
#include <string_view>

struct NextAlarmShown {
    core::DayNumber nextDate = 0; // 0: no alarm waits
    core::TimeValue nextTime = 0;
    std::string note;                       // the next alarm's note
    core::DayNumber snoozeAllUntilDate = 0; // 0: no snooze-all
    core::TimeValue snoozeAllUntilTime = 0;
};

inline constexpr std::string_view kTrayIcon = "dalmoalarmicon.ico";
inline constexpr std::string_view kSnoozingTrayIcon = "dalmoalarmiconsnooze2.ico";
inline constexpr std::string_view kFirstTrayTip = "Dalmo Zozod Vanta";

std::string TrayTipText(const NextAlarmShown& next);
std::string_view TrayIconFile(const NextAlarmShown& next);
