// Pictures: how a value is shown in a field, a list column, a report or an export, and how a shown text is
// read back. Parse a picture once and keep it; formatting and reading then do no parsing.
//
//   core::Picture date("@D6");
//   date.format(core::makeDate(10, 31, 1959));   // "31/10/1959"
//   date.deformat("31/10/1959");                 // the day number, or nothing when the text is no date
//
// A picture is "@", a kind letter and the kind's layout; letters are case-blind.
//
// Texts "@Sn": the text cut or padded with blanks to n characters ("@S" alone keeps the text as it is).
//
// Numbers "@N [currency] [sign] [fill] size [grouping] [places] [sign] [currency] [B]":
//   currency  "$" or a text between tildes ("~%~"), before the number (on either side of a leading sign)
//             or after it;
//   sign      "-" before the size: a leading minus; "-" after the places: a trailing minus (a blank when
//             positive); "(" before and ")" after: negatives in parentheses. Without one the sign is not
//             shown;
//   fill      "0" leading zeros, "*" leading asterisks, "_" leading blanks; a fill turns the grouping off;
//   size      the width of the whole text, signs and currency included; left out, the number takes what it
//             needs;
//   grouping  a comma every three digits unless a fill is given; "." groups with periods, "_" with blanks;
//   places    "." and the decimals; "`" and the decimals for a decimal comma (and periods for grouping);
//             "v" and the decimals for an implied decimal point (no character shown);
//   B         blank when the value, rounded to the places, is zero.
//   A number too wide for the size shows as a row of "#" as wide as the size.
//
// Dates "@D[0]n[s][B]", n = 1..18, the value a day number; times "@T[0]n[s][B]", n = 1..8, the value a time
// value. The layouts (31 October 1959, 17:30:00):
//   @D1 10/31/59  @D2 10/31/1959  @D3 OCT 31,1959  @D4 October 31, 1959  @D5 31/10/59  @D6 31/10/1959
//   @D7 31 OCT 59  @D8 31 OCT 1959  @D9 59/10/31  @D10 1959/10/31  @D11 591031  @D12 19591031  @D13 10/59
//   @D14 10/1959  @D15 59/10  @D16 1959/10  @D17 the desktop's short date  @D18 the desktop's long date
//   @T1 17:30  @T2 1730  @T3 5:30PM  @T4 17:30:00  @T5 173000  @T6 5:30:00PM  @T7 the desktop's short time
//   @T8 the desktop's long time (see DateTimeFormats.h; tests install their own)
//   0  zero-fills the leading month, day or hour ("@D01", "@T03"); without it a blank stands in its place,
//      so the text keeps its width (" 5:30PM"). Layouts without separators (@D11, @D12, @T2, @T5) always
//      zero-fill; month-name layouts (@D3, @D4) write the day without a blank ("OCT 1,1959").
//   s  replaces the "/" of a date or the ":" of a time: "." periods, "`" commas, "-" hyphens, "_" blanks.
//   B  blank when the value is 0. Otherwise day 0 is 28 December 1800 and time 0 (no time) shows as midnight.
//   A number outside the years 1 to 9999 shows as a row of "#"; a time past midnight shows the time of day.
// Reading takes the numbers in the layout's order whatever separates them, accepts month names and AM/PM,
// and gives a year of one or two digits the century that puts the date within the 80 years before and the
// 20 years after today (core::today()).
//
// Anything else (an unknown kind, a malformed layout, no "@") is a plain picture: a value shows as plain text
// and nothing is ever refused.
#pragma once

#include "platform/core/DateTimeLayout.h"
#include "platform/core/NumberPicture.h"

#include <optional>
#include <string>
#include <string_view>

namespace core {

enum class PictureKind { Text, Number, Date, Time, Plain };

class Picture {
public:
    // Trailing blanks of the picture do not count.
    explicit Picture(std::string_view picture = {});

    PictureKind kind() const { return kind_; }
    const std::string& text() const { return text_; }
    // Characters of every formatted text, or 0 when that depends on the value.
    int width() const;

    // A number, day number or time value, by the picture's kind; a text picture shows the number as plain
    // text in its width.
    std::string format(double value) const;
    // A text; number, date and time pictures show the number the text holds (0 when none).
    std::string format(std::string_view value) const;

    // The stored value of a shown text: the number, day number or time value. A blank text is 0. Text and
    // plain pictures give the number the text holds (digits, decimal point and sign; other characters are
    // dropped). Nothing when the text cannot be read by the picture.
    std::optional<double> deformat(std::string_view shown) const;

private:
    enum class LocaleLayout { None, ShortDate, LongDate, ShortTime, LongTime };

    std::string formatDate(double value) const;
    std::string formatTime(double value) const;
    // The layout and the names it shows, resolved together for the desktop's layouts.
    struct ResolvedLayout {
        const DateTimeLayout& layout;
        const DateTimeFormats& names;
    };
    ResolvedLayout resolvedLayout() const;

    std::string text_;
    PictureKind kind_ = PictureKind::Plain;
    int textWidth_ = 0;
    bool blankWhenZero_ = false;
    NumberPicture number_;
    DateTimeLayout layout_{""};
    LocaleLayout localeLayout_ = LocaleLayout::None;
};

} // namespace core
