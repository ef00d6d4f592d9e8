// The two import windows used as a user uses them: the checks of OK in order, then the progress window and
// the count at the end.
#include "tests/exchange/earlier/OldVersionFixture.h"

#include "data/PreviousVersionAlarms.h"
#include "data/PreviousVersionLogs.h"
#include "data/ZozodLog.h"
#include "exchange/earlier/ImportOldSettings.h"
#include "exchange/earlier/ImportOldZozodLog.h"
#include "platform/core/Picture.h"
#include "settings/SettingsFile.h"

#include <fstream>

namespace {

// Two ways through OK are covered here. pressOk() is for a refused import, which ends in a
// message, while runProgress() follows an accepted one through its progress window to the final
// count.
class ImportWindowsTest : public OldVersionTest {
protected:
    // Answers the question and the message of OK; the message shown.
    rt::MessageRequest pressOk(rt::DriverWindow& window) {
        // The answers are used in order: Yes for the question, then OK for the refusal. Where an
        // import is to go ahead the tests queue only Yes, and runProgress() answers the closing
        // message itself.
        driver.answerNext(rt::Button::Yes);
        driver.answerNext(rt::Button::Ok);
        window.press("?OKBUTTON");
        return lastMessage();
    }

    // EXPECT_NE does not stop the test, so an empty request is returned when the last dialog is
    // not a message, and the caller's comparisons then fail.
    rt::MessageRequest lastMessage() const {
        const std::vector<rt::DialogRequest> asked = driver.dialogs();
        const auto* message = asked.empty() ? nullptr : std::get_if<rt::MessageRequest>(&asked.back());
        EXPECT_NE(message, nullptr);
        return message ? *message : rt::MessageRequest{};
    }

    // Lets the progress window's timer run until it closes; the count it then shows.
    std::string runProgress(const std::string& procedure) {
        // The name is that of the progress window, not of the window that started it. At most 100
        // ticks are given, so a stuck import cannot loop for ever.
        for (int tick = 0; tick < 100 && driver.isOpen(procedure); ++tick)
            driver.advanceTime(10);
        // The count is shown in a dialog that is still waiting for its answer; its text is copied
        // before OK is given.
        rt::DriverDialog finished = driver.nextDialog();
        const rt::MessageRequest* message = finished.message();
        EXPECT_NE(message, nullptr);
        const std::string text = message ? message->caption + ": " + message->text : std::string();
        finished.answer(rt::Button::Ok);
        return text;
    }
};

// One window goes through three attempts: no alarms file in the folder, a file of another version
// than the one chosen, and then the matching version.
TEST_F(ImportWindowsTest, SettingsImportChecksTheFolderAndVersionThenTakesTheAlarmsOver) {
    auto window = driver.launch(ImportOldSettings);
    EXPECT_EQ(window.caption(), "Import Settings From A Previous Version Of Dalmo Zozod");
    EXPECT_EQ(window.value("?OLDPATH"), "c:\\program files\\dalmo alarm");
    window.check("?IMPORTPREFERENCES", false);
    // The trailing blanks must not matter: this same path is used by the successful import further
    // down.
    window.type("?OLDPATH", oldFolder().string() + "   ");

    rt::MessageRequest message = pressOk(window);
    EXPECT_EQ(message.caption, "Invalid Path");
    EXPECT_EQ(message.text, "Unable to find ALARMS.TPS file using the entered path. Please recheck");

    v3Alarms old;
    old.ZozodNo = 12;
    old.Note = "From 3.0";
    old.NextZozodDate = 80000;
    // The file has the v3 layout while Radio3 is chosen, which stands for v4 in the next test.
    // Radio2 is the choice that matches.
    writeOld(oldFiles().alarms, std::vector<v3Alarms>{old});
    window.chooseRadio("?OLDVERSIONNUMBER:Radio3");
    message = pressOk(window);
    EXPECT_EQ(message.caption, "Incorrect version");
    EXPECT_EQ(message.text, "The entered path is for a different version that the one selected \r\n"
                            "OR the old version is still running");
    // The refused attempt must not have stored any alarm.
    EXPECT_TRUE(allOf<Alarms>(Alarms::KeyZozodNo).empty());

    window.chooseRadio("?OLDVERSIONNUMBER:Radio2");
    driver.answerNext(rt::Button::Yes);
    window.press("?OKBUTTON");
    EXPECT_EQ(runProgress("ImportV3AlarmsDoIt"), "** Finished **: Imported 1 records");
    ASSERT_TRUE(window.waitClosed());
    const std::vector<Alarms> alarms = allOf<Alarms>(Alarms::KeyZozodNo);
    ASSERT_EQ(alarms.size(), 1u);
    // The alarm's old number, 12, is kept in a field of its own.
    EXPECT_EQ(alarms[0].ImportedZozodNo, 12);
    EXPECT_EQ(alarms[0].Note, "From 3.0");
    EXPECT_FALSE(SettingsFile(folder.path()).exists()) << "settings were not to be imported";
}

// The box is ticked as the window opens it: the settings are copied beside the alarms.
TEST_F(ImportWindowsTest, SettingsImportWithItsBoxTickedCopiesThePreferencesAndTakesTheAlarmsOver) {
    v4Alarms old;
    old.ZozodNo = 7;
    old.Note = "From 4.0";
    old.NextZozodDate = 80000;
    writeOld(oldFiles().alarms, std::vector<v4Alarms>{old});
    {
        // Binary mode writes the \r\n line ends as they stand, and the block closes the file
        // before the import reads it.
        std::ofstream settings(oldFiles().settings, std::ios::binary);
        settings << "[AdminPreferences]\r\nSmtpServer=mail.example\r\nMaxDaysInLog=30\r\n";
    }
    auto window = driver.launch(ImportOldSettings);
    EXPECT_TRUE(window.checked("?IMPORTPREFERENCES"));
    window.type("?OLDPATH", oldFolder().string());
    window.chooseRadio("?OLDVERSIONNUMBER:Radio3");
    driver.answerNext(rt::Button::Yes);
    window.press("?OKBUTTON");
    EXPECT_EQ(runProgress("ImportV4AlarmsDoIt"), "** Finished **: Imported 1 records");
    ASSERT_TRUE(window.waitClosed());
    // The settings must arrive in two places: in the program's settings file, and in the settings
    // already loaded, where the 30 days from the old file are checked.
    EXPECT_EQ(SettingsFile(folder.path()).read(AdminPreferences::SmtpServer), "mail.example");
    EXPECT_EQ(lockGlobals()->settings.MaxDaysInLog, 30);
    const std::vector<Alarms> alarms = allOf<Alarms>(Alarms::KeyZozodNo);
    ASSERT_EQ(alarms.size(), 1u);
    EXPECT_EQ(alarms[0].Note, "From 4.0");
}

TEST_F(ImportWindowsTest, LogImportTakesTheRangeOfDatesOver) {
    // An alarm with the imported number 3 is stored first, the same number that the old log
    // entries below carry.
    auto& alarms = Access<Alarms>();
    ASSERT_EQ(alarms.primeRecord(), store::Status::Ok);
    alarms.record().ImportedZozodNo = 3;
    alarms.record().NextZozodDate = 80000;
    ASSERT_EQ(alarms.change(), store::Status::Ok);
    v2ZozodLog kept;
    kept.ZozodNo = 3;
    kept.LogDate = core::makeDate(6, 15, 2005);
    v2ZozodLog tooOld = kept;
    // This copy differs from the kept entry only in its date, which lies before the first day of
    // the range, 1 January 2000.
    tooOld.LogDate = core::makeDate(6, 15, 1999);
    writeOld(oldFiles().log, std::vector<v2ZozodLog>{kept, tooOld});

    auto window = driver.launch(ImportOldZozodLog);
    EXPECT_EQ(window.caption(), "Import Zozod Log From A Previous Version Of Dalmo Zozod");
    window.type("?OLDPATH", oldFolder().string());
    // The date is typed as the picture formats it, so the test does not fix one written form of
    // it.
    window.type("?FROMDATE", core::Picture("@d17").format(core::makeDate(1, 1, 2000)));
    window.chooseRadio("?OLDVERSIONNUMBER:Radio3");
    const rt::MessageRequest message = pressOk(window);
    EXPECT_EQ(message.caption, "Incorrect version");
    EXPECT_EQ(message.text, "The entered path is for a different version that the one selected \r\n"
                            "Please select the correct version");

    // The log file has the v2 layout, which is Radio1. The other choice was refused above with a
    // message whose second line differs from that of the settings import.
    window.chooseRadio("?OLDVERSIONNUMBER:Radio1");
    driver.answerNext(rt::Button::Yes);
    window.press("?OKBUTTON");
    // Two entries were in the old log and the count is 1, so an entry outside the range is not
    // counted as imported.
    EXPECT_EQ(runProgress("ImportV2ZozodLogDoIt"), "** Finished **: Imported 1 records");
    ASSERT_TRUE(window.waitClosed());
    const std::vector<ZozodLog> entries = allOf<ZozodLog>(ZozodLog::KEYLogDateLogTime);
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].LogDate, kept.LogDate);
}

} // namespace
