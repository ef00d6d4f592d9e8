// Desktop mode serves the windows of its runtime threads and ends with the last of them.
#include "app/DesktopMode.h"

#include "platform/runtime/View.h"
#include "platform/runtime/Window.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace {

TEST(DesktopMode, RunsTheWindowWithTheViewAndEndsWhenTheLastThreadEnds) {
    std::atomic<bool> viewAttached{false};
    std::atomic<bool> helperEnded{false};
    int argc = 1;
    char name[] = "app_tests";
    char* argv[] = {name, nullptr};
    const int exitCode = app::runDesktop(argc, argv, [&] {
        viewAttached = rt::attachedView() != nullptr;
        rt::Window window({.procedure = "Short", .caption = "Short", .controls = {rt::button("?OK", "OK")}});
        // A thread the window starts keeps the program running after the window's own thread is done.
        rt::start([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            helperEnded = true;
        });
    });
    EXPECT_EQ(exitCode, 0);
    EXPECT_TRUE(viewAttached);
    EXPECT_TRUE(helperEnded);
    EXPECT_EQ(rt::attachedView(), nullptr) << "the view goes with the desktop";
}

} // namespace
