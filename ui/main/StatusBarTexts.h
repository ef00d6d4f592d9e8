// Main's status bar: zone 3 the weekday and date, zone 4 the time, refreshed on every tick.
#pragma once

#include "platform/core/DayNumber.h"

#include <string>

inline constexpr int kDateZone = 3;
inline constexpr int kTimeZone = 4;

std::string StatusDateText(core::DayNumber today); // "Wednesday, June 14, 2023"
std::string StatusTimeText(core::TimeValue clock); // "12:00PM"
