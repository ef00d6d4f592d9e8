/*
 * Checks how date pictures turn day numbers into text and text back into day numbers. Tables of
 * cases cover the fixed layouts @D1 to @D16, while @D17 and @D18 take their layout and names from
 * the installed formats. Showing and reading are also run against each other: a picture must read
 * its own text back as the same day, or as the first of the month where the layout has no day.
 * Reading a two-digit year depends on today, so the clock is set to a known day first.
 */
#include "platform/core/Picture.h"

#include "tests/support/ScopedClock.h"
#include "tests/support/ScopedDateTimeFormats.h"

#include <gtest/gtest.h>

#include <optional>

using core::makeDate;
using core::Picture;

namespace {

// Every date test runs on 15 June 2024 with formats of its own, never the machine's.
class DatePictureTest : public ::testing::Test {
protected:
    testing_support::ScopedClock clock_{core::DateTime{makeDate(6, 15, 2024), core::makeTime(9, 0)}};
    ScopedDateTimeFormats formats_{core::DateTimeFormats{}};
};

// Tables hold calendar dates: they are built before the program's own constants may be.
using core::CivilDate;
// CivilDate lists year, month, day while makeDate takes month, day, year, so the parts are passed
// by name here.
core::DayNumber dayOf(const CivilDate& c) {
    return makeDate(c.month, c.day, c.year);
}

struct Shown {
    const char* picture;
    CivilDate date;
    const char* text;
};

// GoogleTest finds this through the argument's namespace and uses it to describe the case; without
// it a failure would list the bytes of the struct.
void PrintTo(const Shown& c, std::ostream* os) {
    *os << c.picture << " " << c.date.year << "-" << c.date.month << "-" << c.date.day;
}

// Joins the fixture with WithParamInterface, because TestWithParam would bring in a second Test
// base class.
class DatePictureFormat : public DatePictureTest, public ::testing::WithParamInterface<Shown> {};

TEST_P(DatePictureFormat, ShowsTheDayInThePicturesLayout) {
    const Shown c = GetParam();
    const Picture picture(c.picture);
    ASSERT_EQ(picture.kind(), core::PictureKind::Date);
    EXPECT_EQ(picture.format(dayOf(c.date)), c.text);
}

constexpr CivilDate k31Oct1959{1959, 10, 31};
// Day and month have one digit each, which shows where a blank or a zero fills the place.
constexpr CivilDate k1Feb2005{2005, 2, 1};
constexpr CivilDate kDayZero{1800, 12, 28};

// A zero before the layout number asks for zeros, so @D010 is layout 10 and shows 2005/02/01. It
// also fills a day that does not lead: @D04 gives February 01, 2005 where @D4 gives February 1,
// 2005. The character after the number picks the separator, _ for a blank and ` for a comma, and B
// comes after it. Day zero under B keeps the picture's width, ten blanks for @D6B, but @D4B has no
// fixed width and shows nothing.
INSTANTIATE_TEST_SUITE_P(
    Table, DatePictureFormat,
    ::testing::Values(Shown{"@D1", k31Oct1959, "10/31/59"}, Shown{"@D2", k31Oct1959, "10/31/1959"},
                      Shown{"@D3", k31Oct1959, "OCT 31,1959"}, Shown{"@D4", k31Oct1959, "October 31, 1959"},
                      Shown{"@D5", k31Oct1959, "31/10/59"}, Shown{"@D6", k31Oct1959, "31/10/1959"},
                      Shown{"@D7", k31Oct1959, "31 OCT 59"}, Shown{"@D8", k31Oct1959, "31 OCT 1959"},
                      Shown{"@D9", k31Oct1959, "59/10/31"}, Shown{"@D10", k31Oct1959, "1959/10/31"},
                      Shown{"@D11", k31Oct1959, "591031"}, Shown{"@D12", k31Oct1959, "19591031"},
                      Shown{"@D13", k31Oct1959, "10/59"}, Shown{"@D14", k31Oct1959, "10/1959"},
                      Shown{"@D15", k31Oct1959, "59/10"}, Shown{"@D16", k31Oct1959, "1959/10"},
                      Shown{"@d6", k31Oct1959, "31/10/1959"},
                      // the leading number is blank-filled unless the picture asks for zeros
                      Shown{"@D1", k1Feb2005, " 2/01/05"}, Shown{"@D01", k1Feb2005, "02/01/05"},
                      Shown{"@D6", k1Feb2005, " 1/02/2005"}, Shown{"@D06", k1Feb2005, "01/02/2005"},
                      Shown{"@D010", k1Feb2005, "2005/02/01"}, Shown{"@D3", k1Feb2005, "FEB 1,2005"},
                      Shown{"@D4", k1Feb2005, "February 1, 2005"},
                      Shown{"@D04", k1Feb2005, "February 01, 2005"}, Shown{"@D7", k1Feb2005, " 1 FEB 05"},
                      Shown{"@D11", k1Feb2005, "050201"}, Shown{"@D13", k1Feb2005, " 2/05"},
                      // separators
                      Shown{"@D6.", k1Feb2005, " 1.02.2005"}, Shown{"@D6-", k1Feb2005, " 1-02-2005"},
                      Shown{"@D6_", k1Feb2005, " 1 02 2005"}, Shown{"@D6`", k1Feb2005, " 1,02,2005"},
                      Shown{"@D010-", k1Feb2005, "2005-02-01"},
                      // blank when zero; without B day 0 is a date like any other
                      Shown{"@D6B", kDayZero, "          "}, Shown{"@D6.B", kDayZero, "          "},
                      Shown{"@D6", kDayZero, "28/12/1800"}, Shown{"@D4B", kDayZero, ""},
                      Shown{"@D6B", k1Feb2005, " 1/02/2005"}));

// The marks fill the picture's width, ten for @D6, while @D4 has no fixed width and shows a single
// one. The day after 31 December 9999 already counts as overflow.
TEST_F(DatePictureTest, ANumberThatIsNoDateOfTheCalendarShowsAsOverflow) {
    EXPECT_EQ(Picture("@D6").format(1e12), "##########");
    EXPECT_EQ(Picture("@D4").format(-1e9), "#");
    EXPECT_EQ(Picture("@D6").format(makeDate(12, 31, 9999) + 1), "##########");
}

TEST_F(DatePictureTest, EveryFullDateLayoutReadsBackWhatItShows) {
    for (const char* text : {"@D1", "@D2", "@D3", "@D4", "@D5", "@D6", "@D7", "@D8", "@D9", "@D10", "@D11",
                             "@D12", "@D01", "@D06.", "@D010-", "@D17", "@D18"}) {
        // The step of 13 days shares no factor with 7, so the samples fall on every weekday; about
        // 2800 days are tried for each picture.
        const Picture picture(text);
        // Two-digit years hold only the dates of the century window: after 15 June 1944 up to 15 June 2044.
        for (core::DayNumber day = makeDate(6, 16, 1944); day <= makeDate(6, 15, 2044); day += 13)
            ASSERT_EQ(picture.deformat(picture.format(day)), day)
                << text << " \"" << picture.format(day) << '"';
    }
}

// These layouts write the year in full, so dates far outside the century window come back
// unchanged.
TEST_F(DatePictureTest, FourDigitYearsReadBackFarFromToday) {
    for (const char* text : {"@D2", "@D4", "@D6", "@D8", "@D10", "@D12", "@D17", "@D18"}) {
        const Picture picture(text);
        for (const core::DayNumber day :
             {makeDate(1, 1, 1801), makeDate(2, 29, 1904), makeDate(12, 31, 2700)})
            EXPECT_EQ(picture.deformat(picture.format(day)), day) << text;
    }
}

// The text holds no day, so reading fills in the first: 31 October 1959 shows as 10/59 with @D13
// and comes back as 1 October 1959.
TEST_F(DatePictureTest, MonthAndYearLayoutsReadBackTheFirstOfTheMonth) {
    for (const char* text : {"@D13", "@D14", "@D15", "@D16"}) {
        const Picture picture(text);
        EXPECT_EQ(picture.deformat(picture.format(makeDate(10, 31, 1959))), makeDate(10, 1, 1959)) << text;
    }
}

struct Read {
    const char* picture;
    const char* text;
    // Empty when the text must be refused. A blank text is not refused but reads as day zero.
    std::optional<CivilDate> date;
};

void PrintTo(const Read& c, std::ostream* os) {
    *os << c.picture << " \"" << c.text << "\"";
}

class DatePictureRead : public DatePictureTest, public ::testing::WithParamInterface<Read> {};

TEST_P(DatePictureRead, ReadsTheDateOrRefusesTheText) {
    const Read c = GetParam();
    const auto read = Picture(c.picture).deformat(c.text);
    EXPECT_EQ(read, c.date ? std::optional<double>(dayOf(*c.date)) : std::nullopt);
}

// The layout decides how a run of digits is cut: 311059 is 31, 10, 59 under @D6, and 591031 is the
// same day under @D11. makeDate rolls impossible dates over, 31/02/2024 into 2 March, so reading
// has to check day and month itself. @D6 needs exactly three parts and a year of at most four
// digits, so 1/2 and 1/10/19599 are refused.
INSTANTIATE_TEST_SUITE_P(
    Table, DatePictureRead,
    ::testing::Values(
        // the century window around 15 June 2024: 80 years back, 20 ahead, the later edge included
        Read{"@D1", "06/15/44", CivilDate{2044, 6, 15}}, Read{"@D1", "06/16/44", CivilDate{1944, 6, 16}},
        Read{"@D1", "06/14/44", CivilDate{2044, 6, 14}}, Read{"@D1", "01/01/00", CivilDate{2000, 1, 1}},
        Read{"@D1", "12/31/99", CivilDate{1999, 12, 31}}, Read{"@D1", "6/15/24", CivilDate{2024, 6, 15}},
        Read{"@D1", "2/29/96", CivilDate{1996, 2, 29}},
        // separators, blanks, month names, weekday names and runs of digits
        Read{"@D6", "31.10.1959", k31Oct1959}, Read{"@D6", " 31 / 10 / 1959 ", k31Oct1959},
        Read{"@D6", "31 Oct 1959", k31Oct1959}, Read{"@D6", "311059", k31Oct1959},
        Read{"@D6", "31101959", k31Oct1959}, Read{"@D11", "591031", k31Oct1959},
        Read{"@D12", "19591031", k31Oct1959}, Read{"@D3", "oct 31,1959", k31Oct1959},
        Read{"@D4", "Saturday, October 31, 1959", k31Oct1959}, Read{"@D8", "31 OCTOBER 1959", k31Oct1959},
        Read{"@D10", "1959-10-31", k31Oct1959}, Read{"@D14", "10/1959", CivilDate{1959, 10, 1}},
        // blank is no date
        Read{"@D6", "", kDayZero}, Read{"@D6", "   ", kDayZero},
        // not a date
        Read{"@D6", "31/02/2024", std::nullopt}, Read{"@D6", "29/02/2100", std::nullopt},
        Read{"@D6", "1/13/2024", std::nullopt}, Read{"@D6", "0/10/2024", std::nullopt},
        Read{"@D6", "abc", std::nullopt}, Read{"@D6", "1/2", std::nullopt},
        Read{"@D6", "1/2/3/4", std::nullopt}, Read{"@D6", "31 Foo 1959", std::nullopt},
        Read{"@D6", "31 Oct Nov 1959", std::nullopt}, Read{"@D6", "1/10/19599", std::nullopt},
        Read{"@D6", "1959", std::nullopt}));

// Does without the fixture, as it needs another today. On 1 January 2090 the window ends with 1
// January 2110, so 01/01/10 still lies ahead while 01/02/10 falls back to 2010.
TEST(DatePictureWindow, MovesWithTodayAcrossACentury) {
    testing_support::ScopedClock clock({makeDate(1, 1, 2090), 1});
    const Picture picture("@D1");
    EXPECT_EQ(picture.deformat("01/01/10"), makeDate(1, 1, 2110));
    EXPECT_EQ(picture.deformat("01/02/10"), makeDate(1, 2, 2010));
    EXPECT_EQ(picture.deformat("12/31/89"), makeDate(12, 31, 2089));
}

TEST_F(DatePictureTest, DesktopFormatsComeFromTheInstalledFormats) {
    core::DateTimeFormats british;
    // The two-digit %y becomes %Y on the way in, which is why @D17 shows 1959 below.
    british.takeLocaleFormats("%d/%m/%y", "%H:%M:%S", "%I:%M:%S %p");
    ScopedDateTimeFormats installed(british);
    EXPECT_EQ(Picture("@D17").format(dayOf(k31Oct1959)), "31/10/1959");
    EXPECT_EQ(Picture("@d17").format(dayOf(k1Feb2005)), "01/02/2005");
    EXPECT_EQ(Picture("@D18").format(dayOf(k31Oct1959)), "Saturday 31 October 1959");
    EXPECT_EQ(Picture("@D17").deformat("31/10/59"), dayOf(k31Oct1959));
    // The day comes first here, so 31 would have to be a month.
    EXPECT_EQ(Picture("@D17").deformat("10/31/1959"), std::nullopt);
    EXPECT_EQ(Picture("@D17").width(), 10);
    // Zero means no fixed width, as the names of months and weekdays differ in length.
    EXPECT_EQ(Picture("@D18").width(), 0);
}

TEST_F(DatePictureTest, DesktopNamesAreShownAndRead) {
    core::DateTimeFormats german;
    german.shortDate = "%d.%m.%Y";
    german.longDate = "%A, %-d. %B %Y";
    // Names are indexed from 0, so 2 is March and 9 is October; weekdays start with Sunday, so 6
    // is Saturday.
    german.monthNames[2] = "März";
    german.monthNames[9] = "Oktober";
    german.monthAbbreviations[9] = "Okt";
    german.dayNames[6] = "Samstag";
    ScopedDateTimeFormats installed(german);
    const Picture longDate("@D18");
    EXPECT_EQ(longDate.format(dayOf(k31Oct1959)), "Samstag, 31. Oktober 1959");
    EXPECT_EQ(longDate.deformat("samstag, 31. OKTOBER 1959"), dayOf(k31Oct1959));
    // Case is ignored beyond ASCII too: Ä matches the ä of März.
    EXPECT_EQ(longDate.deformat("3. MÄRZ 2024"), makeDate(3, 3, 2024));
    // The short name is read although the format shows the long one.
    EXPECT_EQ(longDate.deformat("3. Okt 2024"), makeDate(10, 3, 2024));
    EXPECT_EQ(Picture("@D6").format(dayOf(k31Oct1959)),
              "31/10/1959"); // fixed layouts keep their English names
    EXPECT_EQ(Picture("@D4").format(dayOf(k31Oct1959)), "October 31, 1959");
}

// A picture looks the desktop format up at each use instead of keeping the one in force when it
// was made.
TEST_F(DatePictureTest, AFormatInstalledLaterAppliesToPicturesMadeBefore) {
    const Picture shortDate("@D17");
    EXPECT_EQ(shortDate.format(dayOf(k31Oct1959)), "10/31/1959");
    core::DateTimeFormats iso;
    iso.shortDate = "%Y-%m-%d";
    ScopedDateTimeFormats installed(iso);
    EXPECT_EQ(shortDate.format(dayOf(k31Oct1959)), "1959-10-31");
}

} // namespace
