// The texts of an alarm's nine file conditions (WatchFileCondition 0 to 8), in order.
#pragma once

#include <array>

inline constexpr std::array<const char*, 9> kWatchFileConditionTexts{
    "File Exists",         "Date/Time stamp changed",     "Date stamp changed",
    "Time Stamp changed",  "File Size changed",           "File size greater than X k",
    "File does NOT exist", "Date/Time stamp NOT changed", "Folder Has Changed"};
