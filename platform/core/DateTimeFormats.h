// The desktop's own date and time formats, which the pictures @D17 (short date), @D18 (long date), @T7
// (short time) and @T8 (long time) follow.
//
// Formats are strftime patterns. The pictures understand %d %e %m %y %Y %b %h %B %a %A %H %k %I %l %M %S %p
// %P %% and the shorthands %D %F %T %R %r, with the glibc flags "-" (no padding), "_" (blank padding), "0"
// (zero padding) and "^" (upper case); any other conversion shows nothing.
//
// The program reads them once from the locale's LC_TIME; tests install formats of their own.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>

namespace core {

struct DateTimeFormats {
    std::string shortDate = "%m/%d/%Y";
    std::string longDate = "%A, %B %-d, %Y";
    std::string shortTime = "%-I:%M %p";
    std::string longTime = "%-I:%M:%S %p";
    std::array<std::string, 12> monthNames{"January",   "February", "March",    "April",
                                           "May",       "June",     "July",     "August",
                                           "September", "October",  "November", "December"};
    std::array<std::string, 12> monthAbbreviations{"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                   "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    std::array<std::string, 7> dayNames{"Sunday",   "Monday", "Tuesday", "Wednesday",
                                        "Thursday", "Friday", "Saturday"}; // Sunday first
    std::array<std::string, 7> dayAbbreviations{"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    std::string am = "AM";
    std::string pm = "PM";

    // The four formats from a locale's date format (D_FMT), time format (T_FMT) and 12-hour time format
    // (T_FMT_AMPM); names and AM/PM texts are left as they are. The short date always shows the year in
    // four digits, so a date shown in it reads back as the same date whatever its century. The short time
    // is the time format without its seconds; the long date spells the month and the weekday out in the
    // order of the date format.
    void takeLocaleFormats(std::string_view dateFormat, std::string_view timeFormat,
                           std::string_view timeFormatAmPm);

    // Formats and names of the locale that LC_TIME (or LANG) of the environment names.
    static DateTimeFormats fromEnvironment();
};

// The formats the pictures use now; read from the environment on first use unless a caller installed some.
std::shared_ptr<const DateTimeFormats> dateTimeFormats();

// Replaces the formats; returns the previous ones so a caller (a test) can put them back.
std::shared_ptr<const DateTimeFormats> installDateTimeFormats(std::shared_ptr<const DateTimeFormats> formats);

} // namespace core
