// One running copy per user, through the real lock file and socket in a folder of the test's own.
#include "platform/os/SingleInstance.h"

#include "tests/support/TempDataFolder.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace {

// Polls for at most 500 x 10 ms, about five seconds, and returns as soon as the count is reached.
// A count past the wanted one also passes. The counter is atomic because the callback may raise it
// from another thread while this one reads.
bool waitFor(const std::atomic<int>& count, int wanted) {
    for (int i = 0; i < 500 && count < wanted; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return count >= wanted;
}

TEST(SingleInstance, ASecondCopyIsRefusedAndRaisesTheFirst) {
    const testing_support::TempDataFolder folder;
    std::atomic<int> raised{0};
    auto first = os::makeSingleInstance(folder.path(), "belltide");
    ASSERT_TRUE(first->claim());
    first->onRaiseAsked([&] { ++raised; });

    auto second = os::makeSingleInstance(folder.path(), "belltide");
    // The first copy still holds its claim here, so the same name in the same folder must be
    // refused, even within one process.
    EXPECT_FALSE(second->claim());
    EXPECT_TRUE(second->raiseRunningCopy());
    // The first request is waited for before the second is sent, so the count of 2 below needs an
    // answer to each.
    EXPECT_TRUE(waitFor(raised, 1));
    EXPECT_TRUE(second->raiseRunningCopy());
    EXPECT_TRUE(waitFor(raised, 2)) << "every later copy is answered";

    // Another program's name is another lock.
    EXPECT_TRUE(os::makeSingleInstance(folder.path(), "otherprogram")->claim());
}

TEST(SingleInstance, TheNextCopyRunsOnceTheFirstHasEnded) {
    const testing_support::TempDataFolder folder;
    {
        // The inner scope destroys the first copy, and with it the claim, before the next one
        // tries.
        auto first = os::makeSingleInstance(folder.path(), "belltide");
        ASSERT_TRUE(first->claim());
    }
    auto next = os::makeSingleInstance(folder.path(), "belltide");
    EXPECT_TRUE(next->claim());
    std::atomic<int> raised{0};
    next->onRaiseAsked([&] { ++raised; });
    EXPECT_TRUE(os::makeSingleInstance(folder.path(), "belltide")->raiseRunningCopy());
    EXPECT_TRUE(waitFor(raised, 1)) << "the socket left by the first copy was replaced";
}

TEST(SingleInstance, RaisingWithNoCopyRunningFailsQuietly) {
    const testing_support::TempDataFolder folder;
    EXPECT_FALSE(os::makeSingleInstance(folder.path(), "belltide")->raiseRunningCopy());
}

TEST(SingleInstance, ALockFileThatIsALinkIsNotFollowed) {
    const testing_support::TempDataFolder folder;
    // The link's target does not exist, so opening the lock file through the link with creation
    // allowed would make "planted". Its absence is what the test checks; whether the claim
    // succeeds is left open.
    std::filesystem::create_symlink(folder.file("planted"), folder.file("belltide.lock"));
    os::makeSingleInstance(folder.path(), "belltide")->claim();
    EXPECT_FALSE(std::filesystem::exists(folder.file("planted"))) << "a file was made where the link led";
}

} // namespace
