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

// Mostly a case for the ThreadSanitizer build (scripts/test --tsan), which reports any read of the clock not
// ordered against its moves; in any build the reads must only ever go forward and end where the moves did.
TEST(Clock, ManualClockMovedOnOneThreadIsSeenInOrderOnAnother) {
    constexpr int kMoves = 20000;
    const DateTime start{1000, 1};
    ManualClock manual(start);
    std::thread mover([&] {
        for (int i = 0; i < kMoves; ++i)
            manual.advance(kHundredthsPerDay - 1);
    });
    DateTime last = start;
    for (int i = 0; i < kMoves; ++i) {
        const DateTime read = manual.now();
        ASSERT_GE(read, last);
        last = read;
    }
    mover.join();
    EXPECT_EQ(manual.now(), addHundredths(start, std::int64_t{kMoves} * (kHundredthsPerDay - 1)));
}

} // namespace
