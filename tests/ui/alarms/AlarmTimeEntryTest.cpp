// The hour, minute and AM/PM the alarm form shows for a time, and back.
#include "ui/alarms/AlarmTimeEntry.h"

#include <gtest/gtest.h>

namespace {

// Converts the same times in both directions, in the 12-hour form and the 24-hour one, so a slip
// either way shows against the table. The other tests cover entries that give no time and steps
// past the ends of the spins.
TEST(AlarmTimeEntry, TwelveHourClockShowsAndReadsMidnightAndNoonAsTwelve) {
    struct Case {
        int hours, minutes;
        ShownTime shown; // what the 12-hour form shows
    };
    const Case cases[] = {
        {0, 0, {0, 0, 0}},     {0, 30, {0, 30, 0}}, {11, 59, {11, 59, 0}}, {12, 0, {12, 0, 1}},
        {12, 45, {12, 45, 1}}, {13, 5, {1, 5, 1}},  {23, 59, {11, 59, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.hours) + ":" + std::to_string(c.minutes));
        const core::TimeValue time = core::makeTime(c.hours, c.minutes);
        EXPECT_EQ(showTime(time, false), c.shown);
        EXPECT_EQ(readShownTime(c.shown, false), time);
        EXPECT_EQ(showTime(time, true), (ShownTime{c.hours, c.minutes, 0}));
        EXPECT_EQ(readShownTime({c.hours, c.minutes, 0}, true), time);
    }
    // The table shows midnight's hour as 0, so 12 with AM is a second entry that reads as the same
    // time, not as noon.
    EXPECT_EQ(readShownTime({12, 0, 0}, false), core::makeTime(0, 0)) << "12 AM is the hour after midnight";
    EXPECT_EQ(readShownTime({12, 0, 1}, false), core::makeTime(12, 0)) << "12 PM is the hour after noon";
}

TEST(AlarmTimeEntry, TimesOutsideTheClockAreNotRead) {
    const std::pair<ShownTime, bool> refused[] = {
        {{24, 0, 0}, true},  {{13, 0, 0}, false},  {{10, 60, 0}, true},
        {{-1, 0, 0}, false}, {{10, -1, 1}, false},
    };
    for (const auto& [shown, twentyFour] : refused)
        EXPECT_FALSE(readShownTime(shown, twentyFour)) << shown.hour << ":" << shown.minute;
}

TEST(AlarmTimeEntry, SpinsComeRoundAtTheirEnds) {
    EXPECT_EQ(wrapHour(24, true), 0);
    EXPECT_EQ(wrapHour(-1, true), 23);
    // The 12-hour spin runs from 0 to 12, with 0 for the hour after midnight, so 13 comes round to
    // 0.
    EXPECT_EQ(wrapHour(13, false), 0);
    EXPECT_EQ(wrapHour(-1, false), 12);
    EXPECT_EQ(wrapHour(12, false), 12);
    EXPECT_EQ(wrapMinute(60), 0);
    // Below 0 the minute lands on 55, not 59, though 59 itself stays.
    EXPECT_EQ(wrapMinute(-1), 55);
    EXPECT_EQ(wrapMinute(59), 59);
}

} // namespace
