// The program's last wait covers a thread's end hooks too: the process goes on to tear down its objects only
// once no thread is still freeing what it held.
#include "app/EveryThreadEnded.h"

#include "platform/runtime/Threads.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <thread>

namespace {

TEST(EveryThreadEnded, TheLastWaitLastsUntilAThreadsEndHooksHaveRun) {
    std::promise<void> hookEntered;
    std::promise<void> letHookEnd;
    std::shared_future<void> hookMayEnd = letHookEnd.get_future().share();
    std::atomic<bool> hookDone{false};
    const rt::ScopedThreadHooks hooks(nullptr, [&](rt::ThreadNumber) {
        hookEntered.set_value();
        hookMayEnd.wait();
        hookDone = true;
    });
    // The procedure returns at once; its thread then runs the end hook, which holds until let go.
    ASSERT_NE(rt::start([] {}), 0);
    hookEntered.get_future().wait();

    std::atomic<bool> hookDoneWhenWaitReturned{false};
    auto lastWait = std::async(std::launch::async, [&] {
        app::waitForEveryThread(std::chrono::minutes(1), 0);
        hookDoneWhenWaitReturned = hookDone.load();
    });
    // A wait that does not cover the hook returns at once; one that does returns only once the hook is let go.
    lastWait.wait_for(std::chrono::milliseconds(500));
    letHookEnd.set_value();
    lastWait.get();
    EXPECT_TRUE(hookDoneWhenWaitReturned) << "the last wait returned while a thread was still running its end hook";
}

} // namespace
