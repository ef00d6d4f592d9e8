/*
 * Tests the test driver itself, with the test's thread playing the user and windows running on
 * runtime threads. A test starts a window procedure, finds its window, gives it input and looks at
 * what the window's code recorded. Many checks expect a failure: the driver reports impossible
 * input or an endless wait as a test failure, which is caught here and compared by its text. Other
 * tests cover what the driver's destructor leaves behind, clicks on list cells, and the clipboard
 * in both directions.
 */
#include "platform/runtime/Clipboard.h"
#include "platform/runtime/KeyNames.h"
#include "platform/runtime/Threads.h"
#include "platform/runtime/Window.h"
#include "platform/runtime/testing/TestDriver.h"
#include "tests/support/ThreadsOfThisProcess.h"

#include <gmock/gmock.h>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace std::chrono_literals;

// Holds one control for each refusal the tests provoke: a disabled button, a button that is hidden
// only through its group, and a prompt that takes no text. The empty loop keeps the window open
// until it is closed from outside.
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
    // The procedure name read back shows that the caption led to the same window.
    EXPECT_EQ(driver.window("Dalmo Zozod Login").procedure(), "Login");
    EXPECT_TRUE(driver.isOpen("Login"));
    EXPECT_FALSE(driver.isOpen("Main"));
}

TEST(TestDriver, InputAUserCouldNotGiveFailsTheTest) {
    rt::TestDriver driver;
    auto login = driver.launch(smallWindow);
    // The macro passes only if its statement raises exactly one non-fatal failure containing this
    // text. It watches the current thread alone, which suffices because these failures are raised
    // in the driver's own calls.
    EXPECT_NONFATAL_FAILURE(login.press("?OK"), "?OK of window Login (\"Dalmo Zozod Login\") is disabled");
    // ?INSIDE carries no hidden flag of its own; the refusal comes from the group around it.
    EXPECT_NONFATAL_FAILURE(login.press("?INSIDE"), "is hidden");
    EXPECT_NONFATAL_FAILURE(login.press("?NOPE"), "has no control ?NOPE");
    EXPECT_NONFATAL_FAILURE(login.type("?PROMPT", "x"), "does not take typed text");
    EXPECT_NONFATAL_FAILURE(login.chooseRow("?PASSWORD", 1), "has no row 1");
    EXPECT_NONFATAL_FAILURE(login.value("?NOPE"), "has no control ?NOPE");
}

// Window code that names a control its window lacks (a misspelt name) fails the running test, whatever it
// does with the control; a name the window has passes.
TEST(TestDriver, WindowCodeNamingAControlTheWindowLacksFailsTheTest) {
    // Each use takes the name as a parameter, so the same code runs once with a name the window
    // has and once with the misspelt one.
    const std::vector<std::pair<const char*, std::function<void(rt::Window&, std::string_view)>>> uses{
        {"set its value", [](rt::Window& w, std::string_view name) { w.setValue(name, "x"); }},
        {"read its value", [](rt::Window& w, std::string_view name) { (void)w.value(name); }},
        {"hide it", [](rt::Window& w, std::string_view name) { w.setHidden(name, true); }},
        {"disable it", [](rt::Window& w, std::string_view name) { w.setEnabled(name, false); }},
        {"select it", [](rt::Window& w, std::string_view name) { w.select(name); }},
        {"look it up", [](rt::Window& w, std::string_view name) { (void)w.control(name); }},
    };
    for (const auto& [what, useOf] : uses) {
        const auto& use = useOf; // clang before 16 cannot capture a structured binding
        // The correct name is the counter-check: ?PASSWORD must give no failure and ?PASWORD
        // exactly one, so a use that always failed would be noticed.
        for (const std::string_view name : {"?PASSWORD", "?PASWORD"}) {
            SCOPED_TRACE(std::string(what) + " " + std::string(name));
            testing::TestPartResultArray failures;
            // Counted before the driver starts a thread, as the number to which the wait further
            // down must return.
            const std::size_t threadsBefore = testing_support::threadsOfThisProcess();
            {
                // All threads are intercepted because the failure is raised on the window's
                // thread. Declared before the driver, the reporter is destroyed after it and so
                // still catches what is reported while the driver closes down.
                const testing::ScopedFakeTestPartResultReporter intercept(
                    testing::ScopedFakeTestPartResultReporter::INTERCEPT_ALL_THREADS, &failures);
                rt::TestDriver driver;
                const auto thread = driver.start([&use, name] {
                    rt::Window window({.procedure = "Login",
                                       .controls = {rt::entry("?PASSWORD", "@s20"), rt::button("?OK", "OK")}});
                    // Called before any accept(); the procedure then returns, so the thread ends
                    // without being closed.
                    use(window, name);
                });
                driver.waitEnded(thread);
            }
            // The window's thread is detached, and GoogleTest keeps data for each thread that reported to it
            // until that thread has gone: ended before the test program does, or the data counts as leaked.
            EXPECT_TRUE(testing_support::waitForThreadsOfThisProcess(threadsBefore));
            if (name == "?PASSWORD") {
                EXPECT_EQ(failures.size(), 0);
            } else {
                ASSERT_EQ(failures.size(), 1);
                EXPECT_THAT(failures.GetTestPartResult(0).message(),
                            testing::HasSubstr("Window Login has no control ?PASWORD"));
            }
        }
    }
}

TEST(TestDriver, WaitsEndWithAFailureInsteadOfHanging) {
    // The timeout is kept short because each wait below is meant to run out.
    rt::TestDriver driver({.timeout = 50ms});
    // The inner EXPECT_FALSE also checks that the returned handle is empty. If it were not, there
    // would be a second failure and the outer macro, which wants exactly one, would fail.
    EXPECT_NONFATAL_FAILURE(EXPECT_FALSE(driver.window("NeverOpened")), "No window \"NeverOpened\" opened");
    EXPECT_NONFATAL_FAILURE(EXPECT_FALSE(driver.nextDialog()), "No dialog was asked");
    std::atomic<bool> release{false};
    // This thread never calls accept() and so never becomes idle, and it ends only when told to.
    const auto busy = rt::start([&] {
        while (!release) {
            std::this_thread::sleep_for(1ms);
        }
    });
    EXPECT_NONFATAL_FAILURE(driver.waitIdle(busy), "still busy");
    EXPECT_NONFATAL_FAILURE(driver.waitEnded(busy), "still running");
    release = true;
    // Ended on a busy machine too, where the driver's short patience would leave it reading `release` after
    // the test: the driver then finds it ended at once.
    ASSERT_TRUE(rt::waitForEnd(busy, 30s));
    EXPECT_TRUE(driver.waitEnded(busy));
}

TEST(TestDriver, ClosesDownEveryWindowLeftOpenAndAnswersWaitingDialogs) {
    // Declared outside the block so that both threads can still be asked about after the driver is
    // gone.
    rt::ThreadNumber plain = 0;
    rt::ThreadNumber asking = 0;
    {
        rt::TestDriver driver;
        plain = driver.start(smallWindow);
        asking = driver.start([] {
            rt::Window window({.procedure = "Asks"});
            while (auto event = window.accept()) {
                // The question is asked while the opening event is handled and gets no answer from
                // the test, so the driver's destructor has to deal with a thread blocked in a
                // dialog.
                if (event->is(rt::event::OpenWindow)) {
                    rt::message("Still there?", "Question", rt::Icon::Question,
                                rt::Button::Yes | rt::Button::No);
                }
            }
        });
        // Waits for the window to open, so that the block does not end before there is something
        // to close.
        driver.window("Asks");
    }
    EXPECT_FALSE(rt::isRunning(plain));
    EXPECT_FALSE(rt::isRunning(asking));
    EXPECT_EQ(rt::attachedView(), nullptr);
}

TEST(TestDriver, ACellClickChoosesTheRowThenTellsAListThatListensForIt) {
    std::vector<std::string> heard;
    rt::TestDriver driver;
    auto window = driver.launch([&heard] {
        const std::vector<rt::Column> columns{{.heading = "Tag"}, {.heading = "Name"}};
        // The two lists differ only in the alert key, so a CellClick heard from ?TAGGED alone must
        // come from that registration.
        rt::Window w({.procedure = "Cells",
                      .controls = {rt::list("?TAGGED").columns(columns).alertKeys({rt::key::CellClick}),
                                   rt::list("?PLAIN").columns(columns)}});
        const std::vector<rt::ListRow> rows{{.cells = {{"", {}}, {"Ann", {}}}}, {.cells = {{"", {}}, {"Bob", {}}}}};
        w.setRows("?TAGGED", rows);
        w.setRows("?PLAIN", rows);
        while (auto event = w.accept()) {
            // Null when the event carries no int. A cell click brings its row in the event and its
            // column as the payload.
            const int* column = event->payloadAs<int>();
            if (event->is(rt::event::NewSelection))
                heard.push_back(event->useName + " row " + std::to_string(w.control(event->useName)->selection));
            else if (event->is(rt::event::AlertKey) && column)
                heard.push_back(event->useName + " " + event->key + " " + std::to_string(event->row) + "/" +
                                std::to_string(*column));
        }
    });
    window.clickCell("?TAGGED", 2, 1);
    window.clickCell("?PLAIN", 1, 2);
    // The row is chosen before the column is refused: with two columns, a click at 1/3 still
    // yields "?TAGGED row 1" as the last line heard, but no CellClick line.
    EXPECT_NONFATAL_FAILURE(window.clickCell("?TAGGED", 1, 3), "has no column 3");
    EXPECT_THAT(heard, ::testing::ElementsAre("?TAGGED row 2", "?TAGGED CellClick 2/1", "?PLAIN row 1",
                                              "?TAGGED row 1"));
}

TEST(Clipboard, TextSetByTheProgramReachesTheViewAndTheDesktopsTextIsRead) {
    rt::TestDriver driver;
    driver.start([] { rt::setClipboardText("Jane Doe\n1 High Street"); });
    driver.waitAllIdle();
    EXPECT_EQ(driver.clipboardHistory(), (std::vector<std::string>{"Jane Doe\n1 High Street"}));
    EXPECT_EQ(rt::clipboardText(), "Jane Doe\n1 High Street");
    // Replaces the text the program had set, yet does not enter the history, which lists only what
    // the program sent to the view; the count below stays 1.
    rt::takeClipboardFromDesktop("copied elsewhere");
    EXPECT_EQ(rt::clipboardText(), "copied elsewhere");
    EXPECT_EQ(driver.clipboardHistory().size(), 1u);
}

} // namespace
