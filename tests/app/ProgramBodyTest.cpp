// The program body: a second copy ends at once without touching the data folder; the first runs Main until
// a close-down, then closes the windows of the other threads.
#include "app/ProgramBody.h"

#include "app/CloseDownRelay.h"

#include "data/ThreadFileObjects.h"
#include "platform/framework/ProgramEnvironment.h"
#include "platform/os/testing/FakeSingleInstance.h"
#include "platform/runtime/testing/TestDriver.h"
#include "settings/Globals.h"
#include "tests/support/CapturedLog.h"
#include "tests/support/FakeExecutor.h"
#include "tests/support/ScopedClock.h"
#include "tests/support/TempDataFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <thread>

namespace {

class ProgramBodyTest : public ::testing::Test {
protected:
    ProgramBodyTest() { *lockGlobals() = Globals{}; }
    ~ProgramBodyTest() override { *lockGlobals() = Globals{}; }

    // The program body with Main shown and the to-do categories opened from its menu; the body's thread.
    rt::ThreadNumber startBodyWithToDoCategories() {
        const rt::ThreadNumber body = driver.start([this] { app::ProgramBody(instance, services); });
        auto main = driver.window(kMainWindowTitle);
        driver.waitAllIdle();
        rt::post(rt::event::TrayActivated, 0, main.thread());
        driver.waitAllIdle();
        main.chooseMenu("?TODOCATEGORIES");
        return body;
    }

    testing_support::TempDataFolder folder;
    testing_support::ScopedClock clock{{core::makeDate(6, 14, 2023), core::makeTime(12, 0)}};
    os::testing::FakeSingleInstance instance;
    testing_support::FakeExecutor executor;
    MainServices services{.executor = executor.services, .hotKeys = nullptr};
    fw::ProgramEnvironment environment{{.data = folder.path(), .windowState = folder.path()},
                                       kThreadFileObjects};
    rt::TestDriver driver;
};

TEST_F(ProgramBodyTest, ASecondCopySaysSoRaisesTheFirstAndTouchesNoData) {
    instance.anotherCopyRuns = true;
    driver.answerNext(rt::Button::Ok);
    const rt::ThreadNumber body = driver.start([this] { app::ProgramBody(instance, services); });
    ASSERT_TRUE(driver.waitEnded(body));

    const auto asked = driver.dialogs();
    ASSERT_EQ(asked.size(), 1u);
    const auto& message = std::get<rt::MessageRequest>(asked.front());
    EXPECT_EQ(message.text, app::kAlreadyRunning);
    EXPECT_EQ(message.caption, "Dalmo Zozod Vanta");
    EXPECT_EQ(instance.raiseRequests, 1);
    EXPECT_TRUE(std::filesystem::is_empty(folder.path()))
        << "no data file, settings or calendar file written";
}

// The session or the service manager ends a second copy whose message nobody has answered yet.
TEST_F(ProgramBodyTest, ASecondCopyWaitingForItsOkEndsWhenAskedToCloseDown) {
    instance.anotherCopyRuns = true;
    const rt::ThreadNumber body = driver.start([this] { app::ProgramBody(instance, services); });
    rt::DriverDialog message = driver.nextDialog();
    ASSERT_TRUE(message.message());

    std::thread relay(app::relayCloseDownToMain);
    const bool ended = rt::waitForEnd(body, std::chrono::seconds(10));
    if (!ended)
        message.answer(rt::Button::Ok); // lets the body, and the relay waiting for it, finish
    relay.join();
    EXPECT_TRUE(ended) << "the close-down waited for the user's OK";
    EXPECT_EQ(instance.raiseRequests, 0) << "only the user's OK raises the running copy";
}

TEST_F(ProgramBodyTest, TheRunningCopyComesForwardWhenALaterCopyAsks) {
    driver.start([this] { app::ProgramBody(instance, services); });
    auto main = driver.window(kMainWindowTitle);
    driver.waitAllIdle();
    ASSERT_TRUE(main.state().flags.hidden) << "a first start waits in the tray";
    instance.askToRaise();
    driver.waitAllIdle();
    EXPECT_FALSE(main.state().flags.hidden);
}

TEST_F(ProgramBodyTest, AfterMainClosesTheOtherWindowsCloseAndTheBodyEnds) {
    folder.write("GCAL.INI", "[Options]\r\nCAL3=left by the last run\r\n");
    const rt::ThreadNumber body = startBodyWithToDoCategories();
    auto categories = driver.window("BrowseToDoCategories");
    ASSERT_TRUE(categories);

    rt::post(rt::event::CloseDown, 0, lockGlobals()->MainThread);
    EXPECT_TRUE(driver.waitEnded(body));
    EXPECT_FALSE(categories.isOpen());
    const std::string calendar = folder.read("GCAL.INI");
    EXPECT_NE(calendar.find("CAL3=\r\n"), std::string::npos) << calendar;
    EXPECT_NE(calendar.find("CAL10=\r\n"), std::string::npos) << calendar;
}

TEST_F(ProgramBodyTest, ACalendarFileThatCannotBeWrittenIsLoggedOnceAStart) {
    folder.write("GCAL.INI", "[Options]\r\nCAL3=left by the last run\r\n");
    std::filesystem::permissions(folder.file("GCAL.INI"), std::filesystem::perms::owner_read);
    const testing_support::CapturedLog log;
    const rt::ThreadNumber body = driver.start([this] { app::ProgramBody(instance, services); });
    ASSERT_TRUE(driver.window(kMainWindowTitle));
    rt::post(rt::event::CloseDown, 0, lockGlobals()->MainThread);
    ASSERT_TRUE(driver.waitEnded(body));
    const auto lines = log.lines();
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const std::string& line) { return line.find("GCAL.INI") != std::string::npos; }),
              1)
        << "the user learns nothing more from ten lines than from one";
}

// A session that ends while the user is in the middle of things: a form open over its list on one thread, a
// question waiting for its answer on another. Every thread ends, the list below the form as well.
TEST_F(ProgramBodyTest, ACloseDownEndsFormsOverListsAndUnansweredQuestions) {
    const rt::ThreadNumber body = startBodyWithToDoCategories();
    auto categories = driver.window("BrowseToDoCategories");
    categories.press("?INSERT:4");
    auto form = driver.window("UpdateToDoCats");
    ASSERT_TRUE(form);
    const rt::ThreadNumber asking = driver.start([] {
        rt::message("Still there?", "Question", rt::Icon::Question, rt::Button::Yes | rt::Button::No);
    });
    driver.nextDialog(); // on the screen, and nobody answers it

    rt::post(rt::event::CloseDown, 0, lockGlobals()->MainThread);
    ASSERT_TRUE(driver.waitEnded(body));
    EXPECT_FALSE(form.isOpen());
    EXPECT_FALSE(categories.isOpen()) << "the list under the form heard nothing of the close-down";
    EXPECT_FALSE(rt::isRunning(asking)) << "the question still holds its thread";
    EXPECT_EQ(rt::runningThreads(), std::vector<rt::ThreadNumber>{});
}

} // namespace
