/*
 * Checks how time pictures turn a time value into text and text back into a time value. Two tables
 * drive the parameterised tests, one for format and one for deformat, and a sweep through the day
 * ties both directions together by reading back what was shown. The fixture holds a set of default
 * formats for the length of each test. The tests of the desktop layouts @T7 and @T8 install a
 * second set over it, because those layouts take their text from the installed formats.
 */
#include "platform/core/Picture.h"

#include "tests/support/ScopedDateTimeFormats.h"

#include <gtest/gtest.h>

#include <optional>

using core::makeTime;
using core::Picture;

namespace {

// Every time test runs with formats of its own, never the machine's.
class TimePictureTest : public ::testing::Test {
protected:
    // As a member it is built before the test body runs and destroyed after it, so formats that a
    // test installs in its own body are destroyed first.
    ScopedDateTimeFormats formats_{core::DateTimeFormats{}};
};

struct Shown {
    const char* picture;
    core::TimeValue time;
    const char* text;
};

// GoogleTest finds this overload through the argument's namespace, so it must stay beside Shown.
// Without it a failing row would be printed as raw bytes.
void PrintTo(const Shown& c, std::ostream* os) {
    *os << c.picture << " " << c.time;
}

class TimePictureFormat : public TimePictureTest, public ::testing::WithParamInterface<Shown> {};

TEST_P(TimePictureFormat, ShowsTheTimeInThePicturesLayout) {
    const Shown c = GetParam();
    const Picture picture(c.picture);
    ASSERT_EQ(picture.kind(), core::PictureKind::Time);
    EXPECT_EQ(picture.format(c.time), c.text);
}

const core::TimeValue k1730 = makeTime(17, 30);
// The 99 hundredths show that a time is cut and not rounded: @T4 must give 9:05:07, not 9:05:08.
// The one-digit hour, minute and second bring out the padding.
const core::TimeValue k090507 = makeTime(9, 5, 7, 99);

// A blank result keeps the layout's width, five blanks for @T1B and seven for @T3B. Time 0 and
// kMidnight are different values, so B blanks only the first. A value past the end of the day
// starts again: one day plus 0:01 shows as 0:01.
INSTANTIATE_TEST_SUITE_P(
    Table, TimePictureFormat,
    ::testing::Values(Shown{"@T1", k1730, "17:30"}, Shown{"@T2", k1730, "1730"},
                      Shown{"@T3", k1730, " 5:30PM"}, Shown{"@t3", k1730, " 5:30PM"},
                      Shown{"@T03", k1730, "05:30PM"}, Shown{"@T4", k1730, "17:30:00"},
                      Shown{"@T5", k1730, "173000"}, Shown{"@T6", k1730, " 5:30:00PM"},
                      // leading hour blank- or zero-filled; layouts without separators always zero-filled
                      Shown{"@T1", k090507, " 9:05"}, Shown{"@T01", k090507, "09:05"},
                      Shown{"@T4", k090507, " 9:05:07"}, Shown{"@T04", k090507, "09:05:07"},
                      Shown{"@T2", k090507, "0905"}, Shown{"@T5", k090507, "090507"},
                      // midnight, noon and the edges of the day
                      Shown{"@T1", core::kMidnight, " 0:00"}, Shown{"@T3", core::kMidnight, "12:00AM"},
                      Shown{"@T3", makeTime(12, 0), "12:00PM"}, Shown{"@T3", makeTime(0, 59), "12:59AM"},
                      Shown{"@T4", core::kHundredthsPerDay, "23:59:59"},
                      Shown{"@T1", core::kHundredthsPerDay + makeTime(0, 1), " 0:01"},
                      // separators
                      Shown{"@T1.", k090507, " 9.05"}, Shown{"@T1-", k090507, " 9-05"},
                      Shown{"@T1_", k090507, " 9 05"}, Shown{"@T04`", k090507, "09,05,07"},
                      // blank when zero; without B time 0 (no time) shows as midnight
                      Shown{"@T1B", 0, "     "}, Shown{"@T3B", 0, "       "}, Shown{"@T1", 0, " 0:00"},
                      Shown{"@T1B", core::kMidnight, " 0:00"}));

TEST_F(TimePictureTest, EveryLayoutReadsBackWhatItShows) {
    for (const char* text : {"@T1", "@T2", "@T3", "@T4", "@T5", "@T6", "@T03", "@T04.", "@T7", "@T8"}) {
        const Picture picture(text);
        // Found by trial instead of from a list: a layout that shows 0:00:01 and midnight alike
        // has no seconds.
        const bool showsSeconds = picture.format(makeTime(0, 0, 1)) != picture.format(core::kMidnight);
        // Steps of 97 seconds change the minute and the second together, and since 97 and 60 share
        // no factor the seconds run through all their values. That makes 891 times for each
        // layout.
        for (core::TimeValue time = core::kMidnight; time <= core::kHundredthsPerDay; time += 100 * 97) {
            const core::ClockTime shown = core::clockTimeOf(time);
            // What the layout does not show cannot come back: 17:30:45 shown by @T1 is read as
            // 17:30:00.
            const core::TimeValue kept =
                makeTime(shown.hours, shown.minutes, showsSeconds ? shown.seconds : 0);
            ASSERT_EQ(picture.deformat(picture.format(time)), kept)
                << text << " \"" << picture.format(time) << '"';
        }
    }
}

struct Read {
    const char* picture;
    const char* text;
    std::optional<core::TimeValue> time;
};

void PrintTo(const Read& c, std::ostream* os) {
    *os << c.picture << " \"" << c.text << "\"";
}

class TimePictureRead : public TimePictureTest, public ::testing::WithParamInterface<Read> {};

TEST_P(TimePictureRead, ReadsTheTimeOrRefusesTheText) {
    const Read c = GetParam();
    const auto read = Picture(c.picture).deformat(c.text);
    // deformat gives a double, so the expected time is widened before the comparison. A refusal is
    // nullopt, which differs from the 0 that blank text gives.
    EXPECT_EQ(read, c.time ? std::optional<double>(*c.time) : std::nullopt);
}

// Reading is looser than showing: another separator, none at all, small letters or a lone p will
// do. Digits without separators are split from the right, so 930 is 9:30, while 17 alone is an
// hour. With @T3 the hour must lie between 1 and 12, which is why 13:00PM and 0:30AM are refused.
INSTANTIATE_TEST_SUITE_P(
    Table, TimePictureRead,
    ::testing::Values(Read{"@T3", "5:30PM", k1730}, Read{"@T3", "5:30 pm", k1730}, Read{"@T3", "530p", k1730},
                      Read{"@T3", "12:00AM", core::kMidnight}, Read{"@T3", "12:15PM", makeTime(12, 15)},
                      Read{"@T1", "17.30", k1730}, Read{"@T1", "1730", k1730},
                      Read{"@T1", "17", makeTime(17, 0)}, Read{"@T1", "930", makeTime(9, 30)},
                      Read{"@T1", "17:30:45", makeTime(17, 30, 45)}, Read{"@T5", "090507", makeTime(9, 5, 7)},
                      Read{"@T1", "", 0}, Read{"@T1", "   ", 0},
                      // not a time of day
                      Read{"@T1", "24:00", std::nullopt}, Read{"@T1", "12:60", std::nullopt},
                      Read{"@T4", "12:00:60", std::nullopt}, Read{"@T3", "13:00PM", std::nullopt},
                      Read{"@T3", "0:30AM", std::nullopt}, Read{"@T1", "abc", std::nullopt},
                      Read{"@T1", "1:2:3:4", std::nullopt}, Read{"@T1", "1234567", std::nullopt},
                      Read{"@T1", "123:00", std::nullopt}, Read{"@T1", "5:30 tomorrow", std::nullopt}));

TEST_F(TimePictureTest, DesktopFormatsComeFromTheInstalledFormats) {
    core::DateTimeFormats american;
    // The %r layout appears written out as the third argument gives it. @T8 shows it whole and @T7
    // shows it without the seconds.
    american.takeLocaleFormats("%m/%d/%Y", "%r", "%I:%M:%S %p");
    ScopedDateTimeFormats installed(american);
    EXPECT_EQ(Picture("@T7").format(k1730), "05:30 PM");
    EXPECT_EQ(Picture("@t7").format(k090507), "09:05 AM");
    EXPECT_EQ(Picture("@T8").format(k1730), "05:30:00 PM");
    EXPECT_EQ(Picture("@T7").deformat("05:30 PM"), k1730);
    EXPECT_EQ(Picture("@T8").deformat("5:30:15 pm"), makeTime(17, 30, 15));
    EXPECT_EQ(Picture("@T7").width(), 8);
}

TEST_F(TimePictureTest, DesktopMeridiemTextsAreShownAndRead) {
    core::DateTimeFormats formats;
    formats.shortTime = "%-I.%M %P";
    formats.am = "vorm.";
    formats.pm = "nachm.";
    ScopedDateTimeFormats installed(formats);
    EXPECT_EQ(Picture("@T7").format(k1730), "5.30 nachm.");
    EXPECT_EQ(Picture("@T7").deformat("5.30 nachm."), k1730);
    // No single width fits, as 5.30 vorm. takes 10 characters and 5.30 nachm. takes 11, so the
    // width is given as 0.
    EXPECT_EQ(Picture("@T7").width(), 0);
}

} // namespace
