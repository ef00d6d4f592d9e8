#include "platform/core/Clock.h"
#include "tests/support/ScopedClock.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

using namespace core;

namespace {

TEST(Clock, InstalledClockIsWhatTodayAndClockRead) {
    testing_support::ScopedClock fake({makeDate(3, 14, 2026), makeTime(9, 15)});
    EXPECT_EQ(today(), makeDate(3, 14, 2026));
    EXPECT_EQ(core::clock(), makeTime(9, 15));
    fake.advance(15 * kHundredthsPerHour);
    EXPECT_EQ(today(), makeDate(3, 15, 2026));
    EXPECT_EQ(core::clock(), makeTime(0, 15));
}

TEST(Clock, SystemClockIsPutBackAfterATest) {
    { testing_support::ScopedClock fake({1, 1}); }
    EXPECT_GT(today(), makeDate(1, 1, 2020));
}

TEST(Clock, ManualClockReadsWholeValuesWhileAnotherThreadMovesIt) {
    ManualClock manual({1000, 1});
    std::thread mover([&] {
        for (int i = 0; i < 100000; ++i)
            manual.advance(kHundredthsPerDay - 1);
    });
    for (int i = 0; i < 100000; ++i) {
        const DateTime t = manual.now();
        ASSERT_GE(t.time, 1);
        ASSERT_LE(t.time, kHundredthsPerDay);
    }
    mover.join();
}

} // namespace
