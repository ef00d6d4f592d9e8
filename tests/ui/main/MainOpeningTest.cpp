// Main's opening steps, headless: what a first start writes, what the tray shows first, and the alarms
// missed while the program was not running dealt with before any of it.
#include "tests/ui/main/MainFixture.h"

#include "data/Dictionary.h"
#include "data/RecTypes.h"
#include "data/ZozodLog.h"
#include "engine/RecurrenceTypes.h"
#include "platform/core/IniFile.h"
#include "settings/Globals.h"
#include "settings/UserEvents.h"

namespace {

TEST_F(MainTest, FirstStartWritesTheFirstRunSettingsAndTheRecurrenceTableAndWaitsInTheTray) {
    auto main = startMain();

    // Read through the plain INI reader with literal section and key names, so that the names and
    // the text in the file itself are checked.
    const core::IniFile ini(settings().path());
    EXPECT_EQ(ini.read("AdminPreferences", "FgMinimiseOnStartup"), "1");
    EXPECT_EQ(ini.read("AdminPreferences", "OsAlarmsOnly"), "1");
    EXPECT_EQ(ini.read("AdminPreferences", "PopUpNoteBackgroundColour"), "65535");
    EXPECT_EQ(ini.read("AdminPreferences", "FgTurnOffUseGreenBar"), "1");
    EXPECT_EQ(ini.read("AdminPreferences", "GreenBarColour"), "16711935");

    auto& recTypes = Access<RecTypes>();
    for (std::uint16_t code = 0; code < 16; ++code) {
        // The fetch looks up the key value that stands in the shared record, so the code is set
        // before each call. The assertion ends the loop at the first missing code and prints it.
        recTypes.record().RECTYPECODE = code;
        ASSERT_EQ(recTypes.fetch(RecTypes::KeyRecType), store::Status::Ok) << code;
        EXPECT_EQ(recTypes.record().RECDESC.str(), kRecurrenceTypeTexts[code]);
    }

    EXPECT_EQ(main.caption(), kMainWindowTitle);
    EXPECT_TRUE(main.state().flags.hidden) << "a first start waits in the tray";
    EXPECT_TRUE(main.tray().shown);
    EXPECT_EQ(main.tray().tip, "Dalmo Zozod - No Alarms");
    EXPECT_EQ(main.tray().icon, "dalmoalarmicon.ico");
    EXPECT_EQ(main.statusText(3), "Wednesday, June 14, 2023");
    EXPECT_EQ(main.statusText(4), "12:00PM");
}

TEST_F(MainTest, IntroductionGreetsOnlyTheFirstStartAndTheHelpMenuOpensItAgain) {
    auto main = startMain();
    auto intro = driver.window("IntroScreen");
    // The mark is already written while the window is still open, so it does not depend on how the
    // user closes it.
    EXPECT_EQ(settings().read(IntroScreenSection::Shown), "1");
    EXPECT_TRUE(driver.dialogs().empty()) << "nothing is asked before the user closes it";
    rt::post(rt::event::CloseDown, 0, intro.thread());
    ASSERT_TRUE(intro.waitClosed());
    closeMain(main);

    // The second start uses the same data folder, so it finds the mark the first one left. With
    // the minimise setting off, the frame and its menu are on show.
    writeSetting(AdminPreferences::FgMinimiseOnStartup, "0");
    auto again = startMain();
    EXPECT_FALSE(driver.isOpen("IntroScreen"));
    again.chooseMenu("?HELPINTRODUCTIONSCREEN");
    EXPECT_EQ(driver.window("IntroScreen").caption(), "Introduction To Dalmo Zozod Vanta");
}

TEST_F(MainTest, StaleRecurrenceTextsAreRewrittenAtStart) {
    auto& recTypes = Access<RecTypes>();
    // Put in before Main starts, so the opening steps meet an existing row for code 7 and have to
    // replace its text, not merely add missing rows.
    recTypes.record() = RecTypes{7, "left by an old version"};
    ASSERT_EQ(recTypes.insert(), store::Status::Ok);

    startMain();

    // The key is set again because the shared record may have been used for other rows since the
    // insert.
    recTypes.record().RECTYPECODE = 7;
    ASSERT_EQ(recTypes.fetch(RecTypes::KeyRecType), store::Status::Ok);
    EXPECT_EQ(recTypes.record().RECDESC.str(), "Months On Last Selected Day");
}

TEST_F(MainTest, WithMinimiseOnStartupOffTheFrameIsShown) {
    writeSetting(AdminPreferences::FgMinimiseOnStartup, "0");
    auto main = startMain();
    EXPECT_FALSE(main.state().flags.hidden);
    EXPECT_TRUE(main.tray().shown);
}

TEST_F(MainTest, NewAlarmsTakeThePopUpColourOfTheSettings) {
    // Differs from the 65535 that a first start writes, so finding 255 below shows both that the
    // existing setting was kept and that it reached the new record.
    writeSetting(AdminPreferences::PopUpNoteBackgroundColour, "255");
    startMain();
    auto& alarms = Access<Alarms>();
    ASSERT_EQ(alarms.primeRecord(), store::Status::Ok);
    EXPECT_EQ(alarms.record().BackgroundColour.str(), "255");
}

TEST_F(MainTest, TheFirstTipShowsTheNextAlarmAfterMissedOnesWereSkipped) {
    // Missed by an hour, and it skips what it missed: logged and moved on to tomorrow.
    const auto missed = addAlarm({kStart.date, core::makeTime(11, 0)}, [](Alarms& a) {
        // Due at 11:00 on June 14 with the start at 12:00, the daily step leads to 11:00 on June
        // 15, which is the date and time the tip must show.
        a.RecurType = 3; // every day
        a.RecurValue = 1;
        a.SkipMissedAlarms = 1;
        a.Note = "Daily stand-up";
    });

    auto main = startMain();

    EXPECT_EQ(alarm(missed).NextZozodDate, kStart.date + 1);
    EXPECT_EQ(main.tray().tip, "Dalmo Zozod - Next Zozod 06/15/2023 11:00 AM Daily stand-up");
    auto& log = Access<ZozodLog>();
    // After the order is set, next() reads the first row by date and time.
    ASSERT_EQ(log.setOrder(ZozodLog::KEYLogDateLogTime), store::Status::Ok);
    ASSERT_EQ(log.next(), store::Status::Ok);
    EXPECT_EQ(log.record().LogDesc.str(), "Skip Missed Zozod");
}

TEST_F(MainTest, ASnoozeAllShowsItsEndAndTheSnoozeIcon) {
    // Still six hours ahead, so there is a next alarm the tip could name; the snooze text has to
    // take precedence over it.
    addAlarm({kStart.date, core::makeTime(18, 0)});
    auto main = startMain();
    {
        // Held only in this inner block: postToMain needs the same lock to find Main's thread.
        auto globals = lockGlobals();
        globals->SnoozeAllUntilDate = kStart.date;
        globals->SnoozeAllUntilTime = core::makeTime(13, 30);
    }
    // The globals were written behind Main's back and the clock stands still, so this event is
    // what makes Main refresh the tray.
    postToMain(UserEvent::AlarmsChangedEvent);
    EXPECT_EQ(main.tray().tip, "Dalmo Zozod - Snoozing Until 06/14/2023 1:30 PM");
    EXPECT_EQ(main.tray().icon, "dalmoalarmiconsnooze2.ico");
}

} // namespace
