#include "platform/runtime/Clipboard.h"
#include "platform/runtime/Window.h"
#include "platform/runtime/testing/TestDriver.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

namespace {

using namespace std::chrono_literals;

void smallWindow() {
    rt::Window window(
        {.procedure = "Login",
         .caption = "Dalmo Zozod Login",
         .controls = {rt::entry("?PASSWORD", "@s20").password(), rt::button("?OK", "OK").disabled(),
                      rt::group("?HIDDENGROUP", "", {rt::button("?INSIDE", "Inside")}).hidden(),
                      rt::prompt("?PROMPT", "Password:")}});
    while (window.accept()) {
    }
}

TEST(TestDriver, FindsWindowsByProcedureNameOrCaption) {
    rt::TestDriver driver;
    const auto thread = driver.start(smallWindow);
    EXPECT_EQ(driver.window("Login").thread(), thread);
    EXPECT_EQ(driver.window("Dalmo Zozod Login").procedure(), "Login");
    EXPECT_TRUE(driver.isOpen("Login"));
    EXPECT_FALSE(driver.isOpen("Main"));
}

TEST(TestDriver, InputAUserCouldNotGiveFailsTheTest) {
    rt::TestDriver driver;
    auto login = driver.launch(smallWindow);
    EXPECT_NONFATAL_FAILURE(login.press("?OK"), "?OK of window Login (\"Dalmo Zozod Login\") is disabled");
    EXPECT_NONFATAL_FAILURE(login.press("?INSIDE"), "is hidden");
    EXPECT_NONFATAL_FAILURE(login.press("?NOPE"), "has no control ?NOPE");
    EXPECT_NONFATAL_FAILURE(login.type("?PROMPT", "x"), "does not take typed text");
    EXPECT_NONFATAL_FAILURE(login.chooseRow("?PASSWORD", 1), "has no row 1");
    EXPECT_NONFATAL_FAILURE(login.value("?NOPE"), "has no control ?NOPE");
}

TEST(TestDriver, WaitsEndWithAFailureInsteadOfHanging) {
    rt::TestDriver driver({.timeout = 50ms});
    EXPECT_NONFATAL_FAILURE(EXPECT_FALSE(driver.window("NeverOpened")), "No window \"NeverOpened\" opened");
    EXPECT_NONFATAL_FAILURE(EXPECT_FALSE(driver.nextDialog()), "No dialog was asked");
    std::atomic<bool> release{false};
    const auto busy = rt::start([&] {
        while (!release) {
            std::this_thread::sleep_for(1ms);
        }
    });
    EXPECT_NONFATAL_FAILURE(driver.waitIdle(busy), "still busy");
    EXPECT_NONFATAL_FAILURE(driver.waitEnded(busy), "still running");
    release = true;
    EXPECT_TRUE(driver.waitEnded(busy));
}

TEST(TestDriver, ClosesDownEveryWindowLeftOpenAndAnswersWaitingDialogs) {
    rt::ThreadNumber plain = 0;
    rt::ThreadNumber asking = 0;
    {
        rt::TestDriver driver;
        plain = driver.start(smallWindow);
        asking = driver.start([] {
            rt::Window window({.procedure = "Asks"});
            while (auto event = window.accept()) {
                if (event->is(rt::event::OpenWindow)) {
                    rt::message("Still there?", "Question", rt::Icon::Question,
                                rt::Button::Yes | rt::Button::No);
                }
            }
        });
        driver.window("Asks");
    }
    EXPECT_FALSE(rt::isRunning(plain));
    EXPECT_FALSE(rt::isRunning(asking));
    EXPECT_EQ(rt::attachedView(), nullptr);
}

TEST(Clipboard, TextSetByTheProgramReachesTheViewAndTheDesktopsTextIsRead) {
    rt::TestDriver driver;
    driver.start([] { rt::setClipboardText("Jane Doe\n1 High Street"); });
    driver.waitAllIdle();
    EXPECT_EQ(driver.clipboardHistory(), (std::vector<std::string>{"Jane Doe\n1 High Street"}));
    EXPECT_EQ(rt::clipboardText(), "Jane Doe\n1 High Street");
    rt::takeClipboardFromDesktop("copied elsewhere");
    EXPECT_EQ(rt::clipboardText(), "copied elsewhere");
    EXPECT_EQ(driver.clipboardHistory().size(), 1u);
}

} // namespace
