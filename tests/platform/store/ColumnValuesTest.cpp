/*
 * Checks that dates and times survive the trip to their stored ISO text and back, and how text in
 * other forms is read.
 */
#include "platform/store/ColumnValues.h"

#include "platform/core/DayNumber.h"

#include <gtest/gtest.h>

namespace {

TEST(StoredDates, EveryDayFrom1800To2700ReadsBackFromItsIsoText) {
    // ASSERT stops at the first day that fails, rather than reporting each of some 300,000.
    for (core::DayNumber day = 1; day <= core::makeDate(12, 31, 2700); ++day)
        ASSERT_EQ(store::isoToDate(store::dateToIso(day)), day) << store::dateToIso(day);
}

TEST(StoredTimes, EveryHundredthOfADayReadsBackFromItsIsoText) {
    // Steps of 37 keep the run short yet still vary hundredths, seconds and minutes. They miss the
    // day's last value, which is checked separately below.
    for (core::TimeValue time = 1; time <= core::kHundredthsPerDay; time += 37)
        ASSERT_EQ(store::isoToTime(store::timeToIso(time)), time) << store::timeToIso(time);
    EXPECT_EQ(store::isoToTime(store::timeToIso(core::kHundredthsPerDay)), core::kHundredthsPerDay);
}

struct StoredText {
    const char* text;
    std::int64_t expected;
};

// Unreadable or incomplete text gives 0, the same as empty text.
TEST(StoredDates, TextsNotWrittenByTheStoreReadLeniently) {
    const StoredText cases[] = {
        {"", 0},
        {"2024-03-01", core::makeDate(3, 1, 2024)},
        {"2024-3-1", core::makeDate(3, 1, 2024)},   // not zero-filled
        {"2023-02-29", core::makeDate(3, 1, 2023)}, // rolls over like every date made from parts
        {"not a date", 0},
        {"2024-03", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(store::isoToDate(c.text), c.expected) << '"' << c.text << '"';
}

// Digits after the point count as hundredths: ".5" is 5 hundredths, not half a second.
TEST(StoredTimes, TextsNotWrittenByTheStoreReadLeniently) {
    const StoredText cases[] = {
        {"", 0},
        {"17:30:00.00", core::makeTime(17, 30)},
        {"17:30", core::makeTime(17, 30)}, // seconds and hundredths may be left out
        {"7:05:09.5", core::makeTime(7, 5, 9, 5)},
        {"noon", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(store::isoToTime(c.text), c.expected) << '"' << c.text << '"';
}

} // namespace
