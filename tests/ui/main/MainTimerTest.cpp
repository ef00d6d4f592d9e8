// Main's one-second tick: due alarms handed to the executor with their number, the status bar's date and
// clock, and neither a question waiting for its answer nor another program reading the alarms file holding
// the tick up.
#include "tests/ui/main/MainFixture.h"

#include "tests/support/LoggedTexts.h"
#include "tests/support/OtherWriter.h"

#include "engine/FiringMark.h"
#include "engine/SoundPlayer.h"
#include "settings/Globals.h"
#include "settings/UserEvents.h"

namespace {

TEST_F(MainTest, AnAlarmDueThreeSecondsAfterStartFiresOnTheTickOfItsSecond) {
    const auto due = addAlarm({kStart.date, core::makeTime(12, 0, 3)});
    auto main = startMain();

    passSeconds(2);
    EXPECT_TRUE(testing_support::loggedTexts(due).empty());
    passSeconds(1);
    EXPECT_EQ(testing_support::loggedTexts(due), (std::vector<std::string>{"Display Note"}));
    EXPECT_EQ(alarm(due).FgDone, 1) << "a one-off alarm is done once it fired";
    EXPECT_EQ(main.statusText(4), "12:00PM");
    EXPECT_EQ(main.tray().tip, "Dalmo Zozod - No Alarms") << "Main is told at once that the alarms changed";
}

// Armed on the tick before it (its mark synced then, so its own tick need not wait for the disk); a program
// closed in between leaves no mark, so the alarm fires as missed at the next start even after a restart of
// the machine.
TEST_F(MainTest, TheTickBeforeAnAlarmArmsItAndClosingTheProgramDisarmsIt) {
    const core::DateTime at{kStart.date, core::makeTime(12, 0, 3)};
    const auto due = addAlarm(at);
    auto main = startMain();
    passSeconds(1);
    EXPECT_EQ(ReadFiringMark(), std::nullopt) << "two seconds ahead";
    passSeconds(1);
    EXPECT_EQ(ReadFiringMark(), (FiringMark{due, at, at, true}));
    closeMain(main);
    EXPECT_EQ(ReadFiringMark(), std::nullopt);
    EXPECT_TRUE(testing_support::loggedTexts(due).empty());
}

TEST_F(MainTest, AlarmsDueAtOneTimeFireOnTicksRightAfterOneAnother) {
    const auto first = addAlarm({kStart.date, core::makeTime(12, 0, 3)});
    const auto second = addAlarm({kStart.date, core::makeTime(12, 0, 3)});
    auto main = startMain();

    passSeconds(3);
    EXPECT_EQ(testing_support::loggedTexts(first), (std::vector<std::string>{"Display Note"}));
    EXPECT_TRUE(testing_support::loggedTexts(second).empty()) << "one alarm a tick";
    clock.advance(1);
    driver.advanceTime(1);
    EXPECT_EQ(testing_support::loggedTexts(second), (std::vector<std::string>{"Display Note"}))
        << "the next one does not wait for the next second";
}

TEST_F(MainTest, AQuestionWaitingForItsAnswerDoesNotHoldUpAlarms) {
    const auto due = addAlarm({kStart.date, core::makeTime(12, 0, 2)});
    writeSetting(AdminPreferences::FgMinimiseOnStartup, "0");
    auto main = startMain();

    main.press("?EXITBUTTON");
    rt::DriverDialog question = driver.nextDialog();
    ASSERT_TRUE(question.message());
    passSeconds(2);
    EXPECT_EQ(testing_support::loggedTexts(due), (std::vector<std::string>{"Display Note"}));
    question.answer(rt::Button::No);
    EXPECT_TRUE(main.isOpen());
}

TEST_F(MainTest, AnotherProgramReadingTheAlarmsFileNeitherStopsNorQuestionsTheTick) {
    const auto due = addAlarm({kStart.date, core::makeTime(12, 0, 2)});
    startMain();
    {
        testing_support::OtherWriter reader(folder.file("ALARMS.tps"), 0, testing_support::Holding::Reading);
        ASSERT_TRUE(reader.holds());
        passSeconds(2);
        EXPECT_TRUE(log.contains("Pop-up note of alarm " + std::to_string(due))) << "fired on its second";
        EXPECT_TRUE(driver.dialogs().empty());
        EXPECT_EQ(reader.finish(), 0);
    }
    passSeconds(1);
    EXPECT_EQ(testing_support::loggedTexts(due), (std::vector<std::string>{"Display Note"}));
    EXPECT_EQ(alarm(due).FgDone, 1);
    EXPECT_TRUE(driver.dialogs().empty());
}

// An alarm is due once its hundredth has passed; the tick that finds it due falls on the next hundredth, not
// a hundredth later: on the first of the next wall-clock second, or on the one after an alarm's own
// hundredth.
TEST_F(MainTest, TheTickFallsOnTheHundredthAtWhichTheNextAlarmIsDue) {
    const auto withHundredths = addAlarm({kStart.date, core::makeTime(12, 0, 0, 70)});
    const auto onTheSecond = addAlarm({kStart.date, core::makeTime(12, 0, 1)});
    auto main = startMain();
    clock.advance(42); // the desktop's clock was set forward by 0.42 s
    driver.advanceTime(100);
    ASSERT_EQ(core::clock(), core::makeTime(12, 0, 0, 44));
    const struct {
        std::int32_t alarm;
        int hundredthsUntilDue; // from the tick before
    } steps[] = {{withHundredths, 27}, {onTheSecond, 30}};
    for (const auto& step : steps) {
        clock.advance(step.hundredthsUntilDue - 1);
        driver.advanceTime(step.hundredthsUntilDue - 1);
        EXPECT_TRUE(testing_support::loggedTexts(step.alarm).empty()) << "at " << core::clock();
        clock.advance(1);
        driver.advanceTime(1);
        EXPECT_EQ(testing_support::loggedTexts(step.alarm), (std::vector<std::string>{"Display Note"}))
            << "at " << core::clock();
    }
}

TEST_F(MainTest, AnAlarmPassedWhileTheClockJumpedFiresOnTheNextTick) {
    const auto due = addAlarm({kStart.date, core::makeTime(12, 30)});
    startMain();
    clock.set({kStart.date, core::makeTime(13, 0)}); // a resume from suspend half an hour later
    driver.advanceTime(100);
    EXPECT_EQ(testing_support::loggedTexts(due), (std::vector<std::string>{"Display Note"}));
}

TEST_F(MainTest, TheStatusBarShowsTheMinuteAndTheDayTheTickFindsTheClockAt) {
    auto main = startMain();
    const struct {
        core::DateTime setTo; // the desktop's clock, just before a tick
        const char* date;
        const char* time;
    } steps[] = {
        {{kStart.date, core::makeTime(12, 0, 59, 2)}, "Wednesday, June 14, 2023", "12:00PM"},
        {{kStart.date, core::makeTime(12, 1, 0, 2)}, "Wednesday, June 14, 2023", "12:01PM"},
        {{kStart.date, core::makeTime(23, 59, 59, 2)}, "Wednesday, June 14, 2023", "11:59PM"},
        {{kStart.date + 1, core::makeTime(0, 0, 0, 2)}, "Thursday, June 15, 2023", "12:00AM"},
        {{kStart.date, core::makeTime(12, 1, 30, 2)}, "Wednesday, June 14, 2023", "12:01PM"}, // set back
    };
    for (const auto& step : steps) {
        clock.set(step.setTo);
        driver.advanceTime(core::kHundredthsPerSecond);
        EXPECT_EQ(main.statusText(3), step.date) << "at " << step.setTo.date << " " << step.setTo.time;
        EXPECT_EQ(main.statusText(4), step.time) << "at " << step.setTo.date << " " << step.setTo.time;
    }
}

TEST_F(MainTest, ARepeatedSoundPlaysAgainOnTheTickThatFindsItEnded) {
    startMain();
    postToMain(UserEvent::PlaySoundEvent,
               SoundRequest{.file = "/sounds/bell.wav", .volume = 80, .repeatCount = 2});
    {
        std::lock_guard lock(sound.mutex);
        EXPECT_EQ(sound.calls, (std::vector<std::string>{"open /sounds/bell.wav", "volume 80", "play"}));
        sound.playing = false; // the first play reached its end
    }
    passSeconds(1);
    std::lock_guard lock(sound.mutex);
    EXPECT_EQ(sound.calls.back(), "play");
    EXPECT_TRUE(sound.playing);
}

} // namespace
