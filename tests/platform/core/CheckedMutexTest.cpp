/*
 * Checks a lock that keeps other threads out and ends the program when its holder locks it again.
 */
#include "platform/core/CheckedMutex.h"

#include <gtest/gtest.h>

#include <thread>

namespace {

TEST(CheckedMutexDeathTest, TheHolderLockingAgainEndsTheProgramNamingTheLock) {
    // The threadsafe style runs the death test in a freshly started copy of the program instead of
    // a bare fork.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    core::CheckedMutex mutex("test lock");
    EXPECT_DEATH(
        {
            const std::lock_guard held(mutex);
            const std::lock_guard again(mutex);
        },
        "The test lock was locked again by the thread that holds it");
}

TEST(CheckedMutex, ThreadsTakeTurnsAndALockLetGoOfCanBeTakenAgain) {
    core::CheckedMutex mutex("test lock");
    int count = 0;
    {
        const std::lock_guard held(mutex);
        // Starts as true, so the check fails unless try_lock really ran and was refused.
        bool taken = true;
        std::thread([&] { taken = mutex.try_lock(); }).join();
        EXPECT_FALSE(taken) << "held by this thread";
    }
    std::thread other([&] {
        for (int i = 0; i < 1000; ++i) {
            const std::lock_guard held(mutex);
            ++count;
        }
    });
    for (int i = 0; i < 1000; ++i) {
        const std::lock_guard held(mutex);
        ++count;
    }
    other.join();
    EXPECT_EQ(count, 2000);
    const std::lock_guard again(mutex);
}

} // namespace
