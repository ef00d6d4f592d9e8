// What the user types and picks on the alarm form: values a field cannot hold are refused whole, times come
// round on their spins, business-day types move the date as the engine would, and the windows the form
// opens leave its alarm alone.
#include "tests/ui/alarms/AlarmFormFixture.h"

#include "data/Backup.h"
#include "data/Contacts.h"
#include "data/ZozodRTF.h"
#include "tests/support/ScopedDateTimeFormats.h"

#include <fstream>

namespace {

// Drives the open form as a user would and then compares what it shows with what the file holds.
// The usual path is storeAlarm, open on a runtime thread, some typing and picking, ?OK or ?CANCEL,
// and closed(), which waits until the threads are idle. A message box or child window that the
// form opens on the way has to be answered or closed before the form goes on. File picks are
// queued with driver.answerNext ahead of the press that asks for them.
TEST_F(AlarmFormTest, ValuesAFieldCannotHoldAreRefusedAndNothingIsWritten) {
    const Alarms ftp = storeAlarm([](Alarms& a) { a.Action = 7; });
    auto form = open(fw::Request::Change, ftp);
    form.type("?ALM:FTPTRANSFERLESSTHANDAYSOLD", "70000");
    EXPECT_EQ(nextMessage().first, "70000 is not a value this field can hold");
    EXPECT_EQ(form.focus(), "?ALM:FTPTRANSFERLESSTHANDAYSOLD");
    // The refused text is dropped and the stored 0 comes back, right-aligned in six characters.
    EXPECT_EQ(form.value("?ALM:FTPTRANSFERLESSTHANDAYSOLD"), "     0");
    form.type("?ALM:NEXTALARMDATE", "31/31/2026");
    EXPECT_EQ(nextMessage().first, "31/31/2026 is not a value this field can hold");
    const std::string tooLong(1001, 'x');
    form.type("?ALM:NOTE", tooLong);
    EXPECT_EQ(
        nextMessage().first,
        "The text is too long to be kept: this field holds at most 1000 characters, and 1001 were entered.");
    // The note is refused rather than cut to its first 1000 characters, so the text from
    // storeAlarm is still there.
    EXPECT_EQ(form.value("?ALM:NOTE"), "Dentist");
    form.press("?CANCEL");
    ASSERT_TRUE(closed());

    const Alarms alarm = storeAlarm([](Alarms& a) { a.FgPlaySound = 1; });
    auto sound = open(fw::Request::Change, alarm);
    sound.type("?ALM:VOLUME", "150");
    const auto refusal = nextMessage();
    EXPECT_NE(refusal.first.find("0 .. 100"), std::string::npos) << refusal.first;
    EXPECT_EQ(sound.focus(), "?ALM:VOLUME");
    // Unlike the 70000 above, 150 stays with the form after its message, so pressing ?OK without
    // correcting it brings the range message a second time.
    sound.press("?OK");
    EXPECT_NE(nextMessage().first.find("0 .. 100"), std::string::npos) << "the file refuses it again on Post";
    EXPECT_TRUE(sound.isOpen());
    // Read while the form is still open: the refused Post has written nothing.
    EXPECT_EQ(stored(alarm.ZozodNo)->volume, 100);
    sound.type("?ALM:VOLUME", "40");
    sound.press("?OK");
    ASSERT_TRUE(closed());
    EXPECT_EQ(stored(alarm.ZozodNo)->volume, 40);
    EXPECT_EQ(stored(ftp.ZozodNo)->FTPTransferLessThanDaysOld, 0);
    EXPECT_EQ(stored(ftp.ZozodNo)->Note.str(), "Dentist");
}

// The note's width counts characters: a thousand of any script are kept whole, the address's likewise.
TEST_F(AlarmFormTest, TextsOfTheirFieldsFullWidthInAnyScriptAreKeptWhole) {
    std::string note;
    // Five characters in 200 rounds make 1000, the most the field takes. In UTF-8 the five need
    // 2+2+2+3+3 = 12 bytes, so a limit counted in bytes would meet 2400 and refuse the note.
    for (int i = 0; i < 200; ++i)
        note += "Ёäß€中";
    const Alarms alarm = storeAlarm([](Alarms&) {});
    auto form = open(fw::Request::Change, alarm);
    form.type("?ALM:NOTE", note);
    EXPECT_EQ(form.value("?ALM:NOTE"), note);
    form.press("?OK");
    ASSERT_TRUE(closed());
    EXPECT_EQ(stored(alarm.ZozodNo)->Note.str(), note);
}

TEST_F(AlarmFormTest, HoursAndMinutesComeRoundOnTheirSpins) {
    struct Case {
        bool twentyFour;
        const char* hour;
        const char* minute;
        const char* half;
        core::TimeValue saved;
    };
    // Hour and minute come round separately: in the second row -1 becomes 23 and 60 becomes 00
    // without carrying into the hour, which gives 23:00. Minutes below zero come round to 55, not
    // 59. On the 12-hour clock, 12 in the first half of the day is midnight, so the last row is
    // saved as 0:55.
    const Case cases[] = {
        {true, "24", "00", "0", core::makeTime(0, 0)},
        {true, "-1", "60", "0", core::makeTime(23, 0)},
        {false, "13", "30", "1", core::makeTime(12, 30)},
        {false, "12", "-1", "0", core::makeTime(0, 55)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.hour) + ":" + c.minute);
        lockGlobals()->settings.TwentyFourHourClock = c.twentyFour ? 1 : 0;
        const Alarms alarm = storeAlarm([](Alarms&) {});
        auto form = open(fw::Request::Change, alarm);
        form.type("?THEHOUR", c.hour);
        form.type("?THEMIN", c.minute);
        // Only the 12-hour clock has a half of the day to choose; in the 24-hour rows `half` is
        // not used.
        if (!c.twentyFour)
            form.chooseRadio(std::string(c.half) == "1" ? "?AMORPM:RADIO2" : "?AMORPM:RADIO1");
        EXPECT_EQ(form.value("?THEHOUR:2"), form.value("?THEHOUR")) << "both pages show one time";
        form.press("?OK");
        ASSERT_TRUE(closed());
        EXPECT_EQ(stored(alarm.ZozodNo)->AtTime, c.saved);
    }
}

TEST_F(AlarmFormTest, TheTimeListsOfferHalfHoursAndFollowTheDesktopsFormatWhenTheyGetTheFocus) {
    ScopedDateTimeFormats twelveHour{core::DateTimeFormats{}};
    const Alarms alarm = storeAlarm([](Alarms& a) { a.RecurType = 1; });
    auto form = open(fw::Request::Change, alarm);
    // Reads the choices from the control at each call, so the list can be compared before and
    // after it is rebuilt.
    const auto shown = [&form](const char* list) {
        std::vector<std::string> texts;
        for (const rt::Choice& choice : form.control(list).choices)
            texts.push_back(choice.text);
        return texts;
    };
    // One entry for each half hour of the day, 24 x 2. Entry 27 is 27 x 30 = 810 minutes after
    // midnight, which is 13:30.
    ASSERT_EQ(shown("?ALM:FROMTIME").size(), 48u);
    EXPECT_EQ(shown("?ALM:FROMTIME")[27], "1:30 PM") << "the desktop's short time";
    EXPECT_EQ(shown("?ALM:TOTIME")[27], "13:30");
    {
        ScopedDateTimeFormats twentyFourHour{dayMonthYearFormats()};
        // The focus goes to the other list, yet ?ALM:FROMTIME has to change its texts too.
        form.focusOn("?ALM:TOTIME");
        EXPECT_EQ(shown("?ALM:FROMTIME")[27], "13:30") << "built again as either list gets the focus";
    }
    form.press("?CANCEL");
    ASSERT_TRUE(closed());
}

TEST_F(AlarmFormTest, BusinessDayTypesMoveTheDateWithinItsMonth) {
    struct Case {
        core::DayNumber next;
        int type;
        int dayNumber;
        core::DayNumber moved;
    };
    // The date may go back as well as forward: type 14 takes 20 August to Monday the 3rd, type 15
    // takes 4 May to Friday the 29th. In the rows of type 13 the days reached, Thursday 30 April
    // and Wednesday 1 April, are business days already, so they show only how the day number is
    // read.
    const Case cases[] = {
        {core::makeDate(8, 20, 2026), 14, 0, core::makeDate(8, 3, 2026)},  // 1 August is a Saturday
        {core::makeDate(5, 4, 2026), 15, 0, core::makeDate(5, 29, 2026)},  // 31 May is a Sunday
        {core::makeDate(4, 2, 2026), 13, 31, core::makeDate(4, 30, 2026)}, // no 31 April: its last day
        {core::makeDate(4, 2, 2026), 13, 0, core::makeDate(4, 1, 2026)},   // no day number: the 1st
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        const Alarms alarm = storeAlarm([&](Alarms& a) {
            a.NextZozodDate = c.next;
            // Type 3 is none of the types under test, so the choice in the list is a real change
            // of type.
            a.RecurType = 3;
        });
        auto form = open(fw::Request::Change, alarm);
        // The index into kRecurrenceTypeTexts is the type's code; the fixture stored the RecTypes
        // records by the same index.
        form.choose("?REC:RECDESC", kRecurrenceTypeTexts[c.type]);
        if (c.type == 13) {
            EXPECT_TRUE(form.visible("?ALM:ONORAFTERDAYNUMBER"));
            if (c.dayNumber != 0)
                form.type("?ALM:ONORAFTERDAYNUMBER", std::to_string(c.dayNumber));
        } else {
            EXPECT_FALSE(form.visible("?ALM:ONORAFTERDAYNUMBER"));
        }
        form.press("?OK");
        ASSERT_TRUE(closed());
        EXPECT_EQ(stored(alarm.ZozodNo)->NextZozodDate, c.moved);
    }
}

TEST_F(AlarmFormTest, AWatchedFileKeepsItsBaselineUntilItsNameChanges) {
    const auto watched = folder.path() / "report.csv";
    std::ofstream(watched) << "12345";
    const Alarms alarm = storeAlarm([&](Alarms& a) {
        a.FgConditional = 1;
        a.WatchFileCondition = 4;
        // No old.csv is ever created, and the three sevens are markers. They survive the first
        // Post only if the form does not look at the file again while its name is unchanged.
        a.WatchFile = (folder.path() / "old.csv").string();
        a.WatchFileLastDateStamp = 7;
        a.WatchFileLastTimeStamp = 7;
        a.WatchFileLastSize = 7;
    });
    auto form = open(fw::Request::Change, alarm);
    form.press("?OK");
    ASSERT_TRUE(closed());
    EXPECT_EQ(stored(alarm.ZozodNo)->WatchFileLastSize, 7) << "unchanged file, baseline kept";

    // The second form starts from the record as the first one saved it.
    auto again = open(fw::Request::Change, *stored(alarm.ZozodNo));
    again.type("?ALM:WATCHFILE", watched.string());
    again.press("?OK");
    ASSERT_TRUE(closed());
    const auto saved = stored(alarm.ZozodNo);
    // "12345" was written without a line end, hence 5 bytes. The date stamp depends on when the
    // test runs, so it is only checked to have left its marker.
    EXPECT_EQ(saved->WatchFileLastSize, 5);
    EXPECT_NE(saved->WatchFileLastDateStamp, 7);
}

TEST_F(AlarmFormTest, AttachmentsAreAddedWholeOrRefusedWithTheirName) {
    const Alarms alarm = storeAlarm([](Alarms& a) {
        // Action 3 is the email: Parameters holds its subject, WorkDirectory its recipients and
        // SoundFile its attachments.
        a.Action = 3;
        a.Parameters = "Minutes";
        a.WorkDirectory = "ann@example.test";
    });
    auto form = open(fw::Request::Change, alarm);
    const std::string first = "/tmp/" + std::string(95, 'a');      // 100 characters
    const std::string fits = "/tmp/" + std::string(93, 'b');       // 100 + ";" + 98 = 199
    const std::string oneTooMany = "/tmp/" + std::string(94, 'c'); // would make 200
    // The picked files are taken one by one: the first is attached although the second is refused.
    // The separator counts as well, so the second would make 100 + 1 + 99 = 200.
    driver.answerNext(rt::FileAnswer{{first, oneTooMany}});
    form.press("?LOOKUPATTACHMENTFILE");
    EXPECT_EQ(nextMessage().first,
              oneTooMany +
                  " could NOT be attached. The attachment string can only be a maximum of 200 characters");
    EXPECT_EQ(form.value("?ALM:SOUNDFILE"), first);
    driver.answerNext(rt::FileAnswer{{fits}});
    form.press("?LOOKUPATTACHMENTFILE");
    EXPECT_EQ(form.value("?ALM:SOUNDFILE"), first + ";" + fits);
    form.press("?OK");
    ASSERT_TRUE(closed());
    EXPECT_EQ(stored(alarm.ZozodNo)->SoundFile.str(), first + ";" + fits);
}

TEST_F(AlarmFormTest, AChosenContactIsAddedToTheRecipientsWhenItFitsWhole) {
    // The order of the lookups matters. Bob brings the list to 150 + 1 + 16 = 167 characters, and
    // the long address would then make 167 + 1 + 99 = 267, over 255. Without Bob it would be 150 +
    // 1 + 99 = 250 and would fit.
    const std::string recipients = std::string(137, 'a') + "@example.test"; // 150 characters
    const std::string longAddress = std::string(86, 'x') + "@example.test"; // 99, as much as a contact holds
    for (const auto& [name, address] : {std::pair<std::string, std::string>{"Bob", "bob@example.test"},
                                        {"Long", longAddress}}) {
        Access<Contacts>().record() = Contacts{};
        Access<Contacts>().record().Name = name;
        Access<Contacts>().record().EmailAddress = address;
        ASSERT_EQ(Access<Contacts>().insert(), store::Status::Ok);
    }
    const Alarms alarm = storeAlarm([&](Alarms& a) {
        a.Action = 3;
        a.WorkDirectory = recipients;
    });
    auto form = open(fw::Request::Change, alarm);
    // Row 0 closes the contact list without a choice; another number selects that row. Waiting for
    // the list to close lets the form take the result before its field is read.
    const auto lookUp = [&](int row) {
        form.press("?CONTACTLOOKUPBUTTON");
        auto contacts = driver.window("BrowseContacts");
        if (row == 0) {
            contacts.closeBox();
        } else {
            contacts.chooseRow("?BROWSE:1", row);
            contacts.press("?SELECT:2");
        }
        EXPECT_TRUE(contacts.waitClosed());
    };
    lookUp(1);
    EXPECT_EQ(form.value("?ALM:WORKDIRECTORY"), recipients + ";bob@example.test");
    lookUp(0); // cancelled: the contact chosen before is not added again
    EXPECT_EQ(form.value("?ALM:WORKDIRECTORY"), recipients + ";bob@example.test");
    // Done without lookUp, because the refusal has to be answered between the selection and the
    // wait for the list to close.
    form.press("?CONTACTLOOKUPBUTTON");
    auto contacts = driver.window("BrowseContacts");
    contacts.chooseRow("?BROWSE:1", 2);
    contacts.press("?SELECT:2");
    EXPECT_EQ(nextMessage().first,
              longAddress + " could NOT be added. The recipient list can only be a maximum of 255 characters");
    EXPECT_TRUE(contacts.waitClosed());
    EXPECT_EQ(form.value("?ALM:WORKDIRECTORY"), recipients + ";bob@example.test");
    form.press("?CANCEL");
    ASSERT_TRUE(closed());
}

TEST_F(AlarmFormTest, ACancelledLookupEmptiesItsField) {
    const Alarms alarm = storeAlarm([](Alarms& a) {
        a.Action = 1;
        a.Parameters = "/usr/bin/true";
    });
    auto form = open(fw::Request::Change, alarm);
    // An answer without files stands for a cancelled file dialog.
    driver.answerNext(rt::FileAnswer{});
    form.press("?LOOKUPFILE");
    EXPECT_EQ(form.value("?ALM:PARAMETERS"), "");
    driver.answerNext(rt::FileAnswer{{"/usr/bin/env"}});
    form.press("?LOOKUPFILE");
    EXPECT_EQ(form.value("?ALM:PARAMETERS"), "/usr/bin/env");
    form.press("?CANCEL");
    ASSERT_TRUE(closed());
    // The lookups changed only the form's own record; cancelling the form leaves the stored
    // program as it was.
    EXPECT_EQ(stored(alarm.ZozodNo)->Parameters.str(), "/usr/bin/true");
}

TEST_F(AlarmFormTest, TheSourceListLeavesTheFormsAlarmAsTyped) {
    std::filesystem::create_directories(folder.path() / "out");
    const Alarms alarm = storeAlarm([&](Alarms& a) {
        a.Action = 4;
        a.WorkDirectory = (folder.path() / "out").string();
    });
    auto form = open(fw::Request::Change, alarm);
    // Typed but not yet posted, so only the form's record has this note. If the source list
    // replaced that record with the stored one, the field would fall back to "Dentist".
    form.type("?ALM:NOTE", "Weekly backup");
    form.press("?BACKUPBUTTON");
    auto list = driver.window("BrowseBackupParameters");
    list.closeBox();
    ASSERT_TRUE(list.waitClosed());
    EXPECT_EQ(form.value("?ALM:NOTE"), "Weekly backup");
    form.press("?OK");
    ASSERT_TRUE(closed());
    EXPECT_EQ(stored(alarm.ZozodNo)->Note.str(), "Weekly backup");
}

TEST_F(AlarmFormTest, ARichTextAlarmWithoutItsNoteAsksForIt) {
    const Alarms alarm = storeAlarm([](Alarms& a) { a.FgUseRTFNote = 1; });
    auto form = open(fw::Request::Change, alarm);
    auto editor = driver.window("ModifyRTF"); // ticked without a note: the editor opens with the form
    editor.closeBox();
    ASSERT_TRUE(editor.waitClosed());
    // The pop-up action normally offers the sound tick box; the rich text note takes that away.
    EXPECT_FALSE(form.enabled("?ALM:FGPLAYSOUND"));
    form.press("?OK");
    EXPECT_EQ(nextMessage(),
              std::make_pair(std::string("Please enter the rich text note"), std::string("Rich Text Note")));
    // Once the message is answered, the editor opens again and must be closed before the form can
    // be cancelled.
    auto second = driver.window("ModifyRTF");
    second.closeBox();
    ASSERT_TRUE(second.waitClosed());
    form.press("?CANCEL");
    ASSERT_TRUE(closed());
}

TEST_F(AlarmFormTest, DeletingAsksFirstAndTakesTheChildrenAlong) {
    for (const rt::Button answer : {rt::Button::No, rt::Button::Yes}) {
        SCOPED_TRACE(rt::buttonName(answer));
        const Alarms alarm = storeAlarm([](Alarms& a) { a.Action = 4; });
        auto& lines = Access<Backup>();
        ASSERT_EQ(lines.primeRecord(), store::Status::Ok);
        lines.record().ZozodNo = alarm.ZozodNo;
        lines.record().BackupSource = "/srv/*.*";
        ASSERT_EQ(lines.insert(), store::Status::Ok);
        // Queued before the thread starts, since the question comes at once. The call goes through
        // driver.start because open() would wait for the form's window.
        driver.answerNext(answer);
        caller = alarm;
        driver.start([&] { response = UpdateAlarms(fw::Request::Delete, caller); });
        driver.waitAllIdle();
        EXPECT_EQ(std::get<rt::MessageRequest>(driver.dialogs().back()).text,
                  "Are you sure you want to delete the highlighted record?");
        EXPECT_EQ(stored(alarm.ZozodNo).has_value(), answer == rt::Button::No);
        lines.record() = Backup{};
        lines.record().ZozodNo = alarm.ZozodNo;
        (void)lines.setPosition(Backup::KEYZozodNoSource);
        // next() can succeed with a line of another alarm, such as the one kept after the No
        // round, so the number has to be compared too.
        const bool lineLeft = lines.next() == store::Status::Ok && lines.record().ZozodNo == alarm.ZozodNo;
        EXPECT_EQ(lineLeft, answer == rt::Button::No);
        EXPECT_EQ(response, answer == rt::Button::Yes ? fw::Response::Completed : fw::Response::Cancelled);
    }
}

TEST_F(AlarmFormTest, ViewingChangesNothing) {
    const Alarms alarm = storeAlarm([](Alarms&) {});
    auto form = open(fw::Request::View, alarm);
    EXPECT_EQ(form.caption(), "View Record");
    EXPECT_TRUE(form.control("?ALM:NOTE:2").readOnly);
    form.press("?POSTSIMPLEBUTTON");
    ASSERT_TRUE(closed());
    // Post fills in ActionDesc and raises AlarmsChanged, as the test of a new alarm shows. Both
    // still at their starting values mean that closing the view saved nothing.
    EXPECT_EQ(stored(alarm.ZozodNo)->ActionDesc.str(), "");
    EXPECT_EQ(lockGlobals()->AlarmsChanged, 0);
}

} // namespace
