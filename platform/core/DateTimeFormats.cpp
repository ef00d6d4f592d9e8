/*
 * Turns the locale's date and time patterns into the four formats and keeps one shared set for the
 * program. Patterns are cut into pieces and their shorthands written out first; later steps then
 * edit single pieces to widen the year, drop the seconds and find the first date part. The set is
 * read from the environment when first asked for and stays until another is installed. The mutex
 * guards the shared pointer, and callers that hold an old set keep it alive.
 */
#include "platform/core/DateTimeFormats.h"

#include <langinfo.h>
#include <locale.h>

#include <algorithm>
#include <mutex>
#include <string_view>
#include <vector>

namespace core {

namespace {

// One piece of a strftime pattern: a conversion with its flags ("%-d") or a run of literal text.
struct PatternPiece {
    std::string_view text;
    char conversion = 0; // 0 for literal text
};

// The pieces joined together give the pattern back: "%-d.%m" becomes "%-d", "." and "%m". They are
// views, so the pattern must outlive them.
std::vector<PatternPiece> splitPattern(std::string_view pattern) {
    std::vector<PatternPiece> pieces;
    std::size_t at = 0;
    while (at < pattern.size()) {
        const std::size_t start = at;
        if (pattern[at] == '%') {
            ++at;
            while (at < pattern.size() &&
                   std::string_view("-_0^#EO123456789").find(pattern[at]) != std::string_view::npos)
                ++at;
            // A pattern that ends inside a conversion leaves a piece marked '%', which the later
            // steps pass on unchanged.
            const char conversion = at < pattern.size() ? pattern[at] : '%';
            at = std::min(at + 1, pattern.size());
            pieces.push_back({pattern.substr(start, at - start), conversion});
        } else {
            at = pattern.find('%', at);
            if (at == std::string_view::npos)
                at = pattern.size();
            pieces.push_back({pattern.substr(start, at - start), 0});
        }
    }
    return pieces;
}

// Writes the shorthand conversions out, so that the year and the seconds can be found.
std::string expandShorthands(std::string_view pattern, std::string_view timeFormatAmPm) {
    std::string expanded;
    for (const PatternPiece& piece : splitPattern(pattern)) {
        switch (piece.conversion) {
        case 'D':
            expanded += "%m/%d/%y";
            break;
        case 'F':
            expanded += "%Y-%m-%d";
            break;
        case 'T':
            expanded += "%H:%M:%S";
            break;
        case 'R':
            expanded += "%H:%M";
            break;
        case 'r':
            // A 12-hour format that is missing or itself holds %r cannot define %r, so the fixed
            // form is used. The empty second argument of the inner call ends the recursion at the
            // next level.
            if (timeFormatAmPm.empty() || timeFormatAmPm.find("%r") != std::string_view::npos)
                expanded += "%I:%M:%S %p";
            else
                expanded += expandShorthands(timeFormatAmPm, {});
            break;
        default:
            expanded += piece.text;
            break;
        }
    }
    return expanded;
}

std::string withFourDigitYear(std::string_view dateFormat) {
    std::string result;
    for (const PatternPiece& piece : splitPattern(dateFormat)) {
        // Flags before the letter are kept: "%-y" becomes "%-Y".
        if (piece.conversion == 'y')
            result += std::string(piece.text.substr(0, piece.text.size() - 1)) + "Y";
        else
            result += piece.text;
    }
    return result;
}

bool isSeparator(std::string_view text) {
    return text.size() == 1 && std::string_view(":.,").find(text[0]) != std::string_view::npos;
}

// The time format without its seconds: the separator before them goes too ("%H:%M:%S" gives "%H:%M"), or,
// when none stands there, the text that names them ("%Hh%Mm%Ss" gives "%Hh%Mm").
std::string withoutSeconds(std::string_view timeFormat) {
    std::vector<PatternPiece> pieces = splitPattern(timeFormat);
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        if (pieces[i].conversion != 'S')
            continue;
        std::size_t first = i;
        std::size_t last = i;
        // In "%I:%M:%S %p" the pieces ":" and "%S" go, which leaves "%I:%M %p". When no separator
        // stands before the seconds, a following text with a space in it is kept.
        if (i > 0 && pieces[i - 1].conversion == 0 && isSeparator(pieces[i - 1].text))
            first = i - 1;
        else if (i + 1 < pieces.size() && pieces[i + 1].conversion == 0 &&
                 pieces[i + 1].text.find(' ') == std::string_view::npos)
            last = i + 1;
        pieces.erase(pieces.begin() + static_cast<std::ptrdiff_t>(first),
                     pieces.begin() + static_cast<std::ptrdiff_t>(last) + 1);
        break;
    }
    std::string result;
    for (const PatternPiece& piece : pieces)
        result += piece.text;
    return result;
}

// Which of day, month and year comes first in a date format.
char firstDatePart(std::string_view dateFormat) {
    // Weekdays and literal text are passed over, so "%a %d.%m.%Y" gives 'd'; a format with none of
    // the three parts counts as month first.
    for (const PatternPiece& piece : splitPattern(dateFormat)) {
        switch (piece.conversion) {
        case 'd':
        case 'e':
            return 'd';
        case 'm':
        case 'b':
        case 'h':
        case 'B':
            return 'm';
        case 'y':
        case 'Y':
            return 'y';
        default:
            break;
        }
    }
    return 'm';
}

std::mutex installedMutex;
std::shared_ptr<const DateTimeFormats> installed;

} // namespace

void DateTimeFormats::takeLocaleFormats(std::string_view dateFormat, std::string_view timeFormat,
                                        std::string_view timeFormatAmPm) {
    if (!dateFormat.empty()) {
        // Shorthands go first, or a year hidden in one would stay at two digits: "%D" becomes
        // "%m/%d/%y" and then "%m/%d/%Y".
        shortDate = withFourDigitYear(expandShorthands(dateFormat, timeFormatAmPm));
        switch (firstDatePart(shortDate)) {
        case 'd':
            longDate = "%A %-d %B %Y";
            break;
        case 'y':
            longDate = "%A, %Y %B %-d";
            break;
        default:
            longDate = "%A, %B %-d, %Y";
            break;
        }
    }
    if (!timeFormat.empty()) {
        longTime = expandShorthands(timeFormat, timeFormatAmPm);
        shortTime = withoutSeconds(longTime);
    }
}

DateTimeFormats DateTimeFormats::fromEnvironment() {
    DateTimeFormats formats;
    locale_t locale = newlocale(LC_TIME_MASK, "", static_cast<locale_t>(nullptr));
    // When the environment names an unknown locale the "C" locale serves instead, and if that
    // fails too, the built-in English defaults.
    if (locale == static_cast<locale_t>(nullptr))
        locale = newlocale(LC_TIME_MASK, "C", static_cast<locale_t>(nullptr));
    if (locale == static_cast<locale_t>(nullptr))
        return formats;
    // Copied into strings, since the texts belong to the locale and go when it is freed below.
    const auto text = [locale](nl_item item) { return std::string(nl_langinfo_l(item, locale)); };
    for (int i = 0; i < 12; ++i) {
        formats.monthNames[i] = text(MON_1 + i);
        formats.monthAbbreviations[i] = text(ABMON_1 + i);
    }
    for (int i = 0; i < 7; ++i) {
        formats.dayNames[i] = text(DAY_1 + i);
        formats.dayAbbreviations[i] = text(ABDAY_1 + i);
    }
    formats.am = text(AM_STR);
    formats.pm = text(PM_STR);
    formats.takeLocaleFormats(text(D_FMT), text(T_FMT), text(T_FMT_AMPM));
    freelocale(locale);
    return formats;
}

std::shared_ptr<const DateTimeFormats> dateTimeFormats() {
    std::lock_guard lock(installedMutex);
    // Also true after a null pointer was installed: the environment is then read again. Holding
    // the lock meanwhile makes simultaneous first callers share one set.
    if (!installed)
        installed = std::make_shared<const DateTimeFormats>(DateTimeFormats::fromEnvironment());
    return installed;
}

std::shared_ptr<const DateTimeFormats>
installDateTimeFormats(std::shared_ptr<const DateTimeFormats> formats) {
    std::lock_guard lock(installedMutex);
    // The result is null when no set was in place yet; installing that null brings back the
    // reading on first use.
    std::swap(installed, formats);
    return formats;
}

} // namespace core
