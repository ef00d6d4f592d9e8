/*
 * Checks how the locale's formats become short and long formats for dates and times.
 * takeLocaleFormats derives them from three strftime patterns, fromEnvironment fills a set from
 * the locale of the process, and installDateTimeFormats makes a set the one that dateTimeFormats
 * returns.
 */
#include "platform/core/DateTimeFormats.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

struct LocaleCase {
    const char* name;
    const char* dateFormat;
    const char* timeFormat;
    // Matters where the time format is %r, as in en_US; en_GB has %T, so this pattern leaves no
    // trace there.
    const char* timeFormatAmPm;
    const char* shortDate;
    const char* longDate;
    const char* shortTime;
    const char* longTime;
};

void PrintTo(const LocaleCase& c, std::ostream* os) {
    *os << c.name;
}

class DateTimeFormatsFromLocale : public ::testing::TestWithParam<LocaleCase> {};

TEST_P(DateTimeFormatsFromLocale, TakesTheLocalesFormatsWithAFourDigitYearAndAShortTime) {
    const LocaleCase c = GetParam();
    core::DateTimeFormats formats;
    formats.takeLocaleFormats(c.dateFormat, c.timeFormat, c.timeFormatAmPm);
    EXPECT_EQ(formats.shortDate, c.shortDate);
    EXPECT_EQ(formats.longDate, c.longDate);
    EXPECT_EQ(formats.shortTime, c.shortTime);
    EXPECT_EQ(formats.longTime, c.longTime);
}

// The long date follows the order of the parts in the short one: day first gives %A %-d %B %Y,
// year first gives %A, %Y %B %-d. Shortcuts are spelled out, %T as %H:%M:%S. The short time drops
// the seconds with the text that belongs to them, so %H時%M分%S秒 becomes %H時%M分, while %I:%M:%S %p
// keeps its %p.
INSTANTIATE_TEST_SUITE_P(
    Table, DateTimeFormatsFromLocale,
    ::testing::Values(
        LocaleCase{"C", "%m/%d/%y", "%H:%M:%S", "%I:%M:%S %p", "%m/%d/%Y", "%A, %B %-d, %Y", "%H:%M",
                   "%H:%M:%S"},
        LocaleCase{"en_GB", "%d/%m/%y", "%T", "%l:%M:%S %P", "%d/%m/%Y", "%A %-d %B %Y", "%H:%M", "%H:%M:%S"},
        LocaleCase{"en_US", "%m/%d/%Y", "%r", "%I:%M:%S %p", "%m/%d/%Y", "%A, %B %-d, %Y", "%I:%M %p",
                   "%I:%M:%S %p"},
        LocaleCase{"de_DE", "%d.%m.%Y", "%T", "", "%d.%m.%Y", "%A %-d %B %Y", "%H:%M", "%H:%M:%S"},
        LocaleCase{"ja_JP", "%Y年%m月%d日", "%H時%M分%S秒", "%p%I時%M分%S秒", "%Y年%m月%d日", "%A, %Y %B %-d",
                   "%H時%M分", "%H時%M分%S秒"},
        LocaleCase{"iso", "%F", "%R", "", "%Y-%m-%d", "%A, %Y %B %-d", "%H:%M", "%H:%M"},
        LocaleCase{"flags", "%e.%-m.%Ey", "%-H.%M.%S", "", "%e.%-m.%EY", "%A %-d %B %Y", "%-H.%M",
                   "%-H.%M.%S"}));

TEST(DateTimeFormats, EmptyLocaleFormatsKeepTheFormatsThereWere) {
    core::DateTimeFormats formats;
    const core::DateTimeFormats before = formats;
    formats.takeLocaleFormats("", "", "");
    EXPECT_EQ(formats.shortDate, before.shortDate);
    EXPECT_EQ(formats.shortTime, before.shortTime);
}

TEST(DateTimeFormats, ReadsTheLocaleOfTheEnvironment) {
    // Each test runs in a process of its own, so the environment can be set here.
    ASSERT_EQ(setenv("LC_ALL", "C", 1), 0);
    // LC_ALL outranks LANG and the other LC_ variables, so the values below do not depend on the
    // machine's own locale.
    const core::DateTimeFormats formats = core::DateTimeFormats::fromEnvironment();
    EXPECT_EQ(formats.shortDate, "%m/%d/%Y");
    EXPECT_EQ(formats.shortTime, "%H:%M");
    EXPECT_EQ(formats.monthNames[9], "October");
    EXPECT_EQ(formats.dayAbbreviations[6], "Sat");
    EXPECT_EQ(formats.pm, "PM");
}

TEST(DateTimeFormats, InstallingReturnsTheFormatsBefore) {
    auto mine = std::make_shared<const core::DateTimeFormats>();
    const auto previous = core::installDateTimeFormats(mine);
    EXPECT_EQ(core::dateTimeFormats(), mine);
    // Puts the earlier formats back and checks the returned pointer in one step.
    EXPECT_EQ(core::installDateTimeFormats(previous), mine);
}

} // namespace
