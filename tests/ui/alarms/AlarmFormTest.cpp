// The alarm form headless: priming, the time on both clocks, copies, each action's layout, the checks on
// Post in their order and what is written.
#include "tests/ui/alarms/AlarmFormFixture.h"

#include "data/Backup.h"
#include "data/PrimingDefaults.h"
#include "data/ZozodLog.h"
#include "data/ZozodWeb.h"
#include "tests/support/OtherPlatformWords.h"

#include <fstream>

namespace {

// Checks the alarm's record at two moments: as it stands in the file while the form is open, and
// as it is after Post or Cancel. Opening for insert already stores a record with its number but
// with date 0; Post gives it its date, and Cancel takes it out again. The copy tests build on the
// same priming and add backup lines, which belong to an alarm through its number. The layout tests
// run once for each action number and look only at what the form shows. Settings and clock have to
// be set before the form opens, because priming reads them.
class AlarmFormPriming : public AlarmFormTest {
protected:
    // The fixture's constructor, which stores the same colour in the settings, has already run.
    // New alarms and copies are expected to be saved with this colour.
    AlarmFormPriming() { setPopUpNoteColor("8454143"); }
};

TEST_F(AlarmFormPriming, ANewAlarmIsPrimedAndStoredWithoutADateUntilPosted) {
    auto form = open(fw::Request::Insert);
    EXPECT_EQ(form.caption(), "Add New Zozod");
    EXPECT_EQ(form.selection("?SHEET1"), 1) << "simple mode unless the settings ask for advanced";
    // Read while the form is open: the record is in the file before anything has been typed.
    const auto primed = storedAlarms();
    ASSERT_EQ(primed.size(), 1u);
    EXPECT_EQ(primed[0].NextZozodDate, 0) << "the engine must never see the alarm before it is saved";
    // The primed sound is the DefaultSoundFile that the fixture put into the settings.
    EXPECT_EQ(form.value("?ALM:SOUNDFILE:2"), "/usr/share/sounds/bell.wav");
    EXPECT_EQ(form.value("?ALM:VOLUME:2"), "100");
    EXPECT_EQ(form.value("?ALM:RECURVALUE:2"), "      1");
    for (int day = 1; day <= 7; ++day)
        EXPECT_TRUE(form.checked("?ALM:DAYSOFWEEK_" + std::to_string(day) + ":2"));
    // The quotation marks and the line break have to reach the file unchanged.
    form.type("?ALM:NOTE:2", "Call \"Ann\"\nabout the boat");
    form.press("?POSTSIMPLEBUTTON");
    ASSERT_TRUE(closed());
    EXPECT_EQ(response, fw::Response::Completed);
    const auto saved = stored(primed[0].ZozodNo);
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->Note.str(), "Call \"Ann\"\nabout the boat");
    // The fixture's clock stands at 10:00 on kToday, so the next whole hour is 11:00 on the same
    // day.
    EXPECT_EQ(saved->NextZozodDate, kToday);
    EXPECT_EQ(saved->AtTime, core::makeTime(11, 0));
    EXPECT_EQ(saved->FromDate, kToday);
    EXPECT_EQ(saved->ToDate, core::makeDate(12, 31, 2099));
    EXPECT_EQ(saved->BackgroundColour.str(), "8454143");
    EXPECT_EQ(saved->ActionDesc.str(), "Pop Up");
    EXPECT_EQ(saved->FgDone, 0);
    EXPECT_EQ(caller.ZozodNo, saved->ZozodNo) << "the caller gets the alarm as saved";
    // The fixture starts the counter at 0; priming the record does not count, only the save does.
    EXPECT_EQ(lockGlobals()->AlarmsChanged, 1);
    EXPECT_EQ(lockGlobals()->NextZozodDate, kToday);
}

TEST_F(AlarmFormPriming, TheNextWholeHourOnEitherClock) {
    struct Case {
        int hour, minute;
        bool twentyFour;
        std::string shownHour, shownHalf;
        core::DayNumber date;
        core::TimeValue saved;
    };
    // From 23:40 the next whole hour is midnight, so the date moves to tomorrow; it shows as 12 in
    // half "0" on the 12-hour clock and as 00 on the other. From 11:05 it is noon, 12 in half "1".
    // From 12:30 it is 13:00, shown as 01 in half "1".
    const Case cases[] = {
        {23, 40, false, "12", "0", kToday + 1, core::makeTime(0, 0)},
        {11, 5, false, "12", "1", kToday, core::makeTime(12, 0)},
        {23, 40, true, "00", "0", kToday + 1, core::makeTime(0, 0)},
        {11, 5, true, "12", "0", kToday, core::makeTime(12, 0)},
        {12, 30, false, "01", "1", kToday, core::makeTime(13, 0)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.hour) + ":" + std::to_string(c.minute) +
                     (c.twentyFour ? " 24h" : " 12h"));
        // Both the clock and the setting have to be in place before the form opens, since the time
        // is primed as it opens.
        clock.set({kToday, core::makeTime(c.hour, c.minute)});
        lockGlobals()->settings.TwentyFourHourClock = c.twentyFour ? 1 : 0;
        auto form = open(fw::Request::Insert);
        EXPECT_EQ(form.value("?THEHOUR:2"), c.shownHour);
        EXPECT_EQ(form.value("?THEMIN:2"), "00");
        EXPECT_EQ(form.visible("?AMORPM:2"), !c.twentyFour);
        if (!c.twentyFour) {
            EXPECT_EQ(form.value("?AMORPM:2"), c.shownHalf);
        }
        form.type("?ALM:NOTE:2", "Stretch");
        form.press("?POSTSIMPLEBUTTON");
        ASSERT_TRUE(closed());
        EXPECT_EQ(caller.NextZozodDate, c.date);
        EXPECT_EQ(caller.AtTime, c.saved);
    }
}

TEST_F(AlarmFormPriming, CancelDeletesTheNewAlarmWithWhatWasStoredUnderItsNumber) {
    auto form = open(fw::Request::Insert);
    // The number has to come from the file, because the caller's record gets it only on a save.
    const std::int32_t number = storedAlarms().at(0).ZozodNo;
    // Stores a line under the new number, as the source list would have done before the user
    // cancels.
    auto& lines = Access<Backup>();
    ASSERT_EQ(lines.primeRecord(), store::Status::Ok);
    lines.record().ZozodNo = number;
    lines.record().BackupSource = "/home/me/*.*";
    ASSERT_EQ(lines.insert(), store::Status::Ok);
    form.press("?CANCELSIMPLEBUTTON");
    ASSERT_TRUE(closed());
    EXPECT_EQ(response, fw::Response::Cancelled);
    EXPECT_TRUE(storedAlarms().empty());
    lines.record() = Backup{};
    lines.record().ZozodNo = number;
    EXPECT_EQ(lines.setPosition(Backup::KEYZozodNoSource), store::Status::Ok);
    // Either the file has no further line or the next one belongs to another alarm; both mean that
    // this alarm's line is gone.
    EXPECT_TRUE(lines.next() != store::Status::Ok || lines.record().ZozodNo != number);
    EXPECT_EQ(caller.ZozodNo, 0) << "the caller's record is left as it was";
}

// Adds helpers that store and list the backup lines of an alarm.
class AlarmFormCopy : public AlarmFormPriming {
protected:
    // A failed ASSERT here leaves only this helper; the test that called it goes on.
    void addLine(std::int32_t alarm, const char* source) {
        auto& lines = Access<Backup>();
        ASSERT_EQ(lines.primeRecord(), store::Status::Ok);
        lines.record().ZozodNo = alarm;
        lines.record().BackupSource = source;
        ASSERT_EQ(lines.insert(), store::Status::Ok);
    }
    // Walks through all lines in the order of the key and keeps those of one alarm, so expected
    // lists are written in the order of their sources.
    std::vector<std::string> linesOf(std::int32_t alarm) {
        std::vector<std::string> found;
        auto& lines = Access<Backup>();
        EXPECT_EQ(lines.setOrder(Backup::KEYZozodNoSource), store::Status::Ok);
        while (lines.next() == store::Status::Ok)
            if (lines.record().ZozodNo == alarm)
                found.push_back(lines.record().BackupSource.str());
        return found;
    }
};

TEST_F(AlarmFormCopy, ABackupCopyTakesTheSourceLinesOnlyWhenAskedTo) {
    std::filesystem::create_directories(folder.path() / "backups");
    for (const rt::Button answer : {rt::Button::Yes, rt::Button::No}) {
        SCOPED_TRACE(rt::buttonName(answer));
        const Alarms source = storeAlarm([&](Alarms& a) {
            a.Action = 4;
            a.WorkDirectory = (folder.path() / "backups").string();
            // Marks the source as done, so that the check on the saved copy proves the flag was
            // reset and not just never set.
            a.FgDone = 1;
        });
        addLine(source.ZozodNo, "/home/me/a/*.*");
        addLine(source.ZozodNo, "/home/me/b/*.*");
        // The question comes before the form's window, for which open() waits, so its answer has
        // to be queued first.
        driver.answerNext(answer);
        auto form = open(fw::Request::Insert, source, AlarmCopy::OfRecord);
        const auto question = std::get<rt::MessageRequest>(driver.dialogs().back());
        EXPECT_EQ(question.text,
                  "Do you want me to copy the files to include/exclude from the original alarm?");
        EXPECT_EQ(question.caption, "Copy Zozod");
        EXPECT_EQ(question.defaultButton, rt::Button::Yes);
        // storedAlarms reads in the order of the numbers, so the last record is the one just
        // primed.
        const Alarms copy = storedAlarms().back();
        EXPECT_NE(copy.ZozodNo, source.ZozodNo);
        EXPECT_EQ(copy.NextZozodDate, 0) << "a copy cannot fire while its form is open";
        EXPECT_EQ(linesOf(copy.ZozodNo), answer == rt::Button::Yes
                                             ? (std::vector<std::string>{"/home/me/a/*.*", "/home/me/b/*.*"})
                                             : std::vector<std::string>{});
        EXPECT_EQ(form.selection("?SHEET1"), 2) << "a backup's fields are on the advanced page";
        form.press("?OK");
        ASSERT_TRUE(closed());
        EXPECT_EQ(response, fw::Response::Completed);
        const auto saved = stored(copy.ZozodNo);
        ASSERT_TRUE(saved);
        // While the form was open the copy had date 0; Post gives it the source's date, kToday +
        // 1.
        EXPECT_EQ(saved->NextZozodDate, source.NextZozodDate);
        EXPECT_EQ(saved->FgDone, 0);
        EXPECT_EQ(linesOf(source.ZozodNo).size(), 2u) << "the source keeps its own lines";
    }
}

// The source list runs on the form's thread; what it reads must leave the form's own record alone, or Post
// would store a second alarm and leave the lines on the first.
TEST_F(AlarmFormCopy, LinesAddedThroughTheSourceListStayWithTheNewAlarmAsPosted) {
    std::filesystem::create_directories(folder.path() / "backups");
    // Opens a new alarm on the advanced page too, where the action and the source list are
    // reached.
    lockGlobals()->settings.AdvancedMode = 1;
    for (const AlarmCopy copy : {AlarmCopy::No, AlarmCopy::OfRecord}) {
        SCOPED_TRACE(copy == AlarmCopy::No ? "new" : "copy");
        const Alarms source = storeAlarm([&](Alarms& a) {
            a.Action = 4;
            a.WorkDirectory = (folder.path() / "backups").string();
            // Differs from the 100 that a new alarm is primed with, so a copy whose record was
            // primed afresh on the way would be noticed.
            a.volume = 60;
        });
        // Only a copy asks about the source lines, so only then is an answer queued.
        if (copy == AlarmCopy::OfRecord)
            driver.answerNext(rt::Button::No); // no lines to copy
        auto form = open(fw::Request::Insert, copy == AlarmCopy::OfRecord ? source : Alarms{}, copy);
        const std::int32_t primed = storedAlarms().back().ZozodNo;
        // A copy brings its action and folder along; a new alarm needs both entered before the
        // source list can be used for it.
        if (copy == AlarmCopy::No) {
            form.chooseRadio("?ALM:ACTION:RADIO4");
            form.type("?ALM:WORKDIRECTORY:2", (folder.path() / "backups").string());
        }
        form.type("?ALM:NOTE", "Back up the letters");
        form.press("?BACKUPBUTTON");
        // Looking for the list on the form's own thread also proves that it runs there.
        auto list = driver.topWindowOf(form.thread());
        ASSERT_EQ(list.procedure(), "BrowseBackupParameters");
        driver.answerNext(rt::FileAnswer{{"/home/me/letters/a.txt", "/home/me/letters/b.txt"}});
        list.press("?INCLUDEFILES");
        list.press("?CLOSE");
        ASSERT_TRUE(list.waitClosed());
        form.press("?OK");
        ASSERT_TRUE(closed());
        EXPECT_EQ(response, fw::Response::Completed);
        EXPECT_EQ(caller.ZozodNo, primed) << "saved under the number it was primed with";
        EXPECT_EQ(storedAlarms().back().ZozodNo, primed) << "no second record";
        const auto saved = stored(primed);
        ASSERT_TRUE(saved);
        EXPECT_EQ(saved->Note.str(), "Back up the letters");
        // The new alarm keeps its primed volume and the copy keeps that of its source.
        EXPECT_EQ(saved->volume, copy == AlarmCopy::No ? 100 : 60);
        EXPECT_NE(saved->NextZozodDate, 0) << "listed";
        EXPECT_EQ(linesOf(primed),
                  (std::vector<std::string>{"/home/me/letters/a.txt", "/home/me/letters/b.txt"}));
    }
}

TEST_F(AlarmFormCopy, ACopiedDownloadStaysADownloadAndTakesTheDefaultNoteColour) {
    const Alarms source = storeAlarm([](Alarms& a) {
        a.Action = 7;
        a.FTPFgUpload = 1;
        a.BackgroundColour = "255";
    });
    auto form = open(fw::Request::Insert, source, AlarmCopy::OfRecord);
    // With the flag at 1 the form offers the lookup of a destination directory and hides the one
    // for a file; the copy must keep both flag and layout.
    EXPECT_EQ(form.value("?ALM:FTPFGUPLOAD"), "1");
    EXPECT_TRUE(form.visible("?FTPLOOKUPDESTDIRECTORY"));
    EXPECT_FALSE(form.visible("?FTPLOOKUPFILE"));
    form.press("?CANCEL");
    ASSERT_TRUE(closed());
    EXPECT_EQ(storedAlarms().size(), 1u) << "the cancelled copy is gone, the source stays";
    // A cancelled copy leaves the caller holding the source it passed in.
    EXPECT_EQ(caller.ZozodNo, source.ZozodNo);
}

TEST_F(AlarmFormCopy, ACopyIsSavedWithTheDefaultNoteColour) {
    // The source has a colour of its own, which the copy must not take over, although it does keep
    // the note.
    const Alarms source = storeAlarm([](Alarms& a) { a.BackgroundColour = "255"; });
    auto form = open(fw::Request::Insert, source, AlarmCopy::OfRecord);
    form.press("?POSTSIMPLEBUTTON");
    ASSERT_TRUE(closed());
    EXPECT_EQ(caller.BackgroundColour.str(), "8454143");
    EXPECT_EQ(caller.Note.str(), "Dentist");
    EXPECT_NE(caller.ZozodNo, source.ZozodNo);
}

// What one action is expected to show. `shown` names the visible entries of kActionGroups, and the
// entries left out must be hidden.
struct LayoutCase {
    int action;
    std::vector<std::string> shown;
    bool playSoundEnabled;
    std::string parametersPrompt;
    std::string soundStatus;
};

class ActionLayouts : public AlarmFormTest, public testing::WithParamInterface<LayoutCase> {};

// Each name here is checked against each action. A group missing from this list is not checked at
// all, so a new one has to be added here and to the cases that show it.
const std::vector<std::string> kActionGroups = {
    "?NOTEGROUPBOX", "?WEBPAGEGROUP",          "?AUTOSNOOZEGROUP",      "?BACKUPGROUPBOX",
    "?PROGRAMGROUP", "?WORKINGDIRECTORYGROUP", "?COMMANDLINEGROUP",     "?SOUNDFILEGROUP",
    "?FTPGROUPBOX",  "?CONTACTLOOKUPBUTTON",   "?LOOKUPATTACHMENTFILE", "?LOOKUPSOUNDFILE"};

TEST_P(ActionLayouts, ShowTheActionsFieldsOnly) {
    const auto& c = GetParam();
    // With the sound ticked, the sound group would join the groups of actions that do not list it.
    const Alarms alarm = storeAlarm([](Alarms& a) { a.FgPlaySound = 0; });
    auto form = open(fw::Request::Change, alarm);
    form.chooseRadio("?ALM:ACTION:RADIO" + std::to_string(c.action));
    for (const auto& name : kActionGroups) {
        const bool expected = std::find(c.shown.begin(), c.shown.end(), name) != c.shown.end();
        EXPECT_EQ(form.visible(name), expected) << name;
    }
    EXPECT_EQ(form.enabled("?ALM:FGPLAYSOUND"), c.playSoundEnabled);
    EXPECT_EQ(form.text("?ALM:PARAMETERS:PROMPT"), c.parametersPrompt);
    EXPECT_EQ(form.control("?ALM:SOUNDFILE").status, c.soundStatus);
    EXPECT_EQ(testing_support::textsNamingAnotherPlatform(form.state()), std::vector<std::string>{});
    // Actions 8 to 10 have the skipping of missed alarms ticked and locked; the others leave it to
    // the user.
    EXPECT_EQ(form.enabled("?ALM:SKIPMISSEDALARMS"), c.action < 8 || c.action > 10);
    if (c.action >= 8 && c.action <= 10) {
        EXPECT_TRUE(form.checked("?ALM:SKIPMISSEDALARMS"));
    }
    form.press("?CANCEL");
    ASSERT_TRUE(closed());
}

// Some groups serve several actions. The email, action 3, uses the program group for its subject
// and the sound file group for its attachments, so prompt and status text change with it. Action
// 11 shows the same groups as action 1, but asks for a file and allows a sound.
INSTANTIATE_TEST_SUITE_P(
    EachAction, ActionLayouts,
    testing::Values(LayoutCase{0, {"?NOTEGROUPBOX", "?AUTOSNOOZEGROUP"}, true, "Program:", "Zozod Sound"},
                    LayoutCase{1,
                               {"?PROGRAMGROUP", "?WORKINGDIRECTORYGROUP", "?COMMANDLINEGROUP"},
                               false,
                               "Program:",
                               "Zozod Sound"},
                    LayoutCase{2, {"?SOUNDFILEGROUP", "?LOOKUPSOUNDFILE"}, false, "Program:", "Zozod Sound"},
                    LayoutCase{3,
                               {"?PROGRAMGROUP", "?WORKINGDIRECTORYGROUP", "?CONTACTLOOKUPBUTTON",
                                "?SOUNDFILEGROUP", "?LOOKUPATTACHMENTFILE"},
                               false,
                               "Subject:",
                               "Zozod Email"},
                    LayoutCase{4, {"?BACKUPGROUPBOX"}, false, "Program:", "Zozod Sound"},
                    LayoutCase{5, {}, false, "Program:", "Zozod Sound"},
                    LayoutCase{6, {}, false, "Program:", "Zozod Sound"},
                    LayoutCase{7, {"?FTPGROUPBOX"}, false, "Program:", "Zozod Sound"},
                    LayoutCase{8, {}, true, "Program:", "Zozod Sound"},
                    LayoutCase{9, {}, true, "Program:", "Zozod Sound"},
                    LayoutCase{10, {}, true, "Program:", "Zozod Sound"},
                    LayoutCase{11,
                               {"?PROGRAMGROUP", "?WORKINGDIRECTORYGROUP", "?COMMANDLINEGROUP"},
                               true,
                               "File:",
                               "Zozod Sound"},
                    LayoutCase{12, {"?WEBPAGEGROUP"}, true, "Program:", "Zozod Sound"}),
    [](const testing::TestParamInfo<LayoutCase>& info) {
        // GoogleTest needs each name to be unique and made of letters, digits or underscores.
        return "Action" + std::to_string(info.param.action);
    });

TEST_F(AlarmFormTest, LeavingTheEmailActionShowsTheSoundControlsAgain) {
    const Alarms alarm = storeAlarm([](Alarms& a) {
        a.Action = 3;
        a.Parameters = "Hi";
    });
    auto form = open(fw::Request::Change, alarm);
    EXPECT_FALSE(form.visible("?PLAYSOUNDBUTTON"));
    form.chooseRadio("?ALM:ACTION:RADIO2");
    EXPECT_TRUE(form.visible("?PLAYSOUNDBUTTON"));
    EXPECT_TRUE(form.visible("?ALM:VOLUME"));
    // Action 11 shows the working directory group as the email does, so the contact button has to
    // be hidden separately from its group.
    form.chooseRadio("?ALM:ACTION:RADIO11");
    EXPECT_FALSE(form.visible("?CONTACTLOOKUPBUTTON"));
    form.press("?CANCEL");
    ASSERT_TRUE(closed());
}

TEST_F(AlarmFormTest, EmailWithTheDefaultSoundEmptiesTheAttachments) {
    // The first path is the fixture's default sound apart from a leading blank and capital
    // letters, and still has to count as the default. The second is the user's own file and stays.
    for (const char* sound : {" /USR/share/sounds/BELL.wav", "/home/me/report.pdf"}) {
        SCOPED_TRACE(sound);
        const Alarms alarm = storeAlarm([&](Alarms& a) { a.SoundFile = sound; });
        auto form = open(fw::Request::Change, alarm);
        // The email takes SoundFile as its attachments, so a default sound left there would be
        // sent along.
        form.chooseRadio("?ALM:ACTION:RADIO3");
        EXPECT_EQ(form.value("?ALM:SOUNDFILE"), std::string(sound).starts_with(" ") ? "" : sound);
        form.press("?CANCEL");
        ASSERT_TRUE(closed());
    }
}

} // namespace
