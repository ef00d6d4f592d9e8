// The pop-up notes, their snooze window and the quick alarm, driven headless as a user would, with Main
// running where a note talks to it.
#include "tests/ui/main/MainFixture.h"

#include "data/Dictionary.h"
#include "data/ZozodRTF.h"
#include "platform/core/Picture.h"
#include "platform/runtime/Threads.h"
#include "settings/Globals.h"
#include "ui/main/About.h"
#include "ui/main/ContactAddresses.h"
#include "ui/main/CreateQuickZozod.h"
#include "ui/main/DisplayZozod.h"
#include "ui/main/EnterSnoozePeriod.h"
#include "ui/main/RewriteRecTypes.h"
#include "ui/main/ShowCalendar.h"

namespace {

// Adds alarms that look as if they had fired already, opens their notes directly, and finds the
// alarms a snooze adds. The notes can be launched without Main, so only tests in which a note
// talks to it start it, and those close it again at their end.
class PopUpNoteTest : public MainTest {
protected:
    // The alarm is due at 11:00, an hour before the test clock, and marked done, so it counts as
    // fired and only the test opens its note. The look is set to distinct values that the tests
    // can recognise in the window. The caller's shape runs last and can override each of them.
    std::int32_t addNote(const std::function<void(Alarms&)>& shape = {}) {
        return addAlarm({MainTest::kStart.date, core::makeTime(11, 0)}, [&](Alarms& a) {
            a.FgDone = 1;
            a.BackgroundColour = "65535";
            a.TextTypeFace = "DejaVu Serif";
            a.TextSize = 16;
            a.TextColour = "255";
            a.WallpaperSkin = "paper.png";
            a.WallpaperProperty = 1;
            a.volume = 40;
            if (shape)
                shape(a);
        });
    }

    rt::DriverWindow openNote(std::int32_t zozodNo, bool rich = false) {
        return driver.launch(rich ? DisplayRTFZozod : DisplayZozod, std::to_string(zozodNo));
    }

    // Compares the whole procedure name, so rich-text notes, which run as DisplayRTFZozod, are
    // left out.
    std::vector<rt::DriverWindow> openNotes() const {
        std::vector<rt::DriverWindow> notes;
        for (const rt::DriverWindow& window : driver.openWindows())
            if (window.procedure() == "DisplayZozod")
                notes.push_back(window);
        return notes;
    }

    // Relies on new alarms getting higher numbers than existing ones: for alarm 1 it positions at
    // number 2 and reads upwards to the end. Passing 0 therefore lists the whole table. A position
    // that cannot be set gives an empty list.
    std::vector<Alarms> alarmsAfter(std::int32_t zozodNo) {
        std::vector<Alarms> found;
        auto& alarms = Access<Alarms>();
        alarms.record().ZozodNo = zozodNo + 1;
        if (alarms.setPosition(Alarms::KeyZozodNo) != store::Status::Ok)
            return found;
        while (alarms.next() == store::Status::Ok)
            found.push_back(alarms.record());
        return found;
    }
};

TEST_F(PopUpNoteTest, ANoteShowsItsTextInTheAlarmsColourFontAndWallpaper) {
    const std::int32_t number = addNote();
    rt::DriverWindow note = openNote(number);
    ASSERT_TRUE(note);
    // The caption carries the time the note opened, 12:00, and not the 11:00 at which the alarm
    // was due.
    EXPECT_EQ(note.caption(), PopUpNoteCaption(kStart));
    EXPECT_EQ(note.value("?ALM:NOTE"), "Water the plants");
    EXPECT_EQ(note.state().colours.background, 65535);
    const rt::Control text = note.control("?ALM:NOTE");
    EXPECT_EQ(text.font.face, "DejaVu Serif");
    EXPECT_EQ(text.font.size, 16);
    EXPECT_EQ(text.font.colour, 255);
    EXPECT_EQ(text.colours.background, rt::kTransparent) << "the wallpaper shows around the text";
    EXPECT_EQ(note.control("?IASKIN").icon, "paper.png");
    // This is what a WallpaperProperty of 1 comes out as.
    EXPECT_EQ(note.control("?IASKIN").imageLayout, rt::ImageLayout::Tiled);
    EXPECT_TRUE(note.state().flags.onTop);
}

TEST_F(PopUpNoteTest, NotesOpenTogetherCascadeAndDismissAllClosesThePlainOnesOnly) {
    auto main = startMain();
    const std::int32_t first = addNote();
    const std::int32_t second = addNote();
    const std::int32_t rich = addNote([](Alarms& a) { a.FgUseRTFNote = 1; });
    driver.start(DisplayZozod, std::to_string(first));
    driver.start(DisplayZozod, std::to_string(second));
    // Queued before the note starts, because its message would otherwise wait for an answer and
    // waitAllIdle would follow with the question still open. The alarm asks for a rich note, but
    // no ZozodRTF row was inserted for it.
    driver.answerNext(rt::Button::Ok); // the rich-text note of an alarm without one says so
    driver.start(DisplayRTFZozod, std::to_string(rich));
    driver.waitAllIdle();
    const auto notes = openNotes();
    // An assertion rather than an expectation, since the lines below index both notes.
    ASSERT_EQ(notes.size(), 2u);
    // Window positions are in the framework's own units, so both are converted before the distance
    // is measured. The cascade step is about 40 pixels each way, with a margin of 6; the absolute
    // value leaves open which note is listed first.
    const rt::PixelRect a = rt::toPixels(notes[0].state().position, rt::kDriverFontMetrics);
    const rt::PixelRect b = rt::toPixels(notes[1].state().position, rt::kDriverFontMetrics);
    EXPECT_NEAR(std::abs(b.x - a.x), 40, 6);
    EXPECT_NEAR(std::abs(b.y - a.y), 40, 6);

    chooseFromTray(main, "DismissAllPopups");
    EXPECT_TRUE(notes[0].waitClosed());
    EXPECT_TRUE(notes[1].waitClosed());
    EXPECT_TRUE(driver.window("DisplayRTFZozod").isOpen());
    closeMain(main);
}

TEST_F(PopUpNoteTest, ANoteNobodyAnswersSnoozesItselfAsANewAlarmAfterItsMinutes) {
    // Five minutes before midnight, so that the ten-minute wait ends on the next day. Counting by
    // time of day alone would go wrong here.
    clock.set({kStart.date, core::makeTime(23, 55)});
    const std::int32_t number = addNote([](Alarms& a) {
        a.AutoSnooze = 10;
        a.AutoSnoozePeriod = 5;
        a.SnoozedCount = 4;
    });
    rt::DriverWindow note = openNote(number);
    // Four minutes after opening, short of the ten in AutoSnooze, so the note must stay. At
    // 00:05:01 ten minutes and one second have gone by, and it snoozes.
    clock.set({kStart.date, core::makeTime(23, 59)});
    // The clock and the driver's timers move separately: setting the clock changes what the note
    // reads, and this gives its timer the chance to read it.
    driver.advanceTime(200);
    EXPECT_TRUE(note.isOpen());
    clock.set({kStart.date + 1, core::makeTime(0, 5, 1)});
    driver.advanceTime(200);
    EXPECT_TRUE(note.waitClosed());
    const auto added = alarmsAfter(number);
    ASSERT_EQ(added.size(), 1u);
    EXPECT_EQ(added[0].NextZozodDate, kStart.date + 1);
    // AutoSnoozePeriod is counted from the moment of snoozing, not from the alarm's own time:
    // 00:05:01 plus 5 minutes.
    EXPECT_EQ(added[0].AtTime, core::makeTime(0, 10, 1));
    EXPECT_EQ(added[0].volume, 40);
    EXPECT_EQ(added[0].SnoozedCount, 5u);
    EXPECT_EQ(added[0].FgDone, 0);
    EXPECT_EQ(alarm(number).SnoozedCount, 4u) << "the fired alarm is not changed";
    // No Main runs in this test to take notice of the flag, so it is still set.
    EXPECT_EQ(lockGlobals()->AlarmsChanged, 1);
}

TEST_F(PopUpNoteTest, SnoozeOpensTheSnoozeWindowWhoseCopyKeepsTheRichTextWhole) {
    // Well beyond 2000 characters, so a copy that cuts the text there would show up in the final
    // comparison.
    const std::string longText(5000, 'x');
    const std::int32_t number = addNote([](Alarms& a) { a.FgUseRTFNote = 1; });
    {
        auto& notes = Access<ZozodRTF>();
        // Starts from an empty record, so nothing left in the shared buffer gets into the new row.
        notes.record() = ZozodRTF{};
        notes.record().ZozodNo = number;
        notes.record().MemoStr = longText;
        ASSERT_EQ(notes.insert(), store::Status::Ok);
    }
    // Has to be in the file before the snooze window opens, which shows it as the proposed
    // minutes.
    ASSERT_TRUE(settings().write(AdminPreferences::DefaultSnoozePeriod, "15"));
    rt::DriverWindow note = openNote(number, true);
    EXPECT_EQ(note.value("?ALR:MEMOSTR"), longText);
    EXPECT_EQ(note.caption(), "Dalmo Zozod Note");
    note.press("?SNOOZEBUTTON");
    EXPECT_TRUE(note.waitClosed());
    rt::DriverWindow snooze = driver.window("EnterSnoozePeriod");
    ASSERT_TRUE(snooze);
    EXPECT_EQ(snooze.caption(), "Snooze Zozod");
    EXPECT_EQ(snooze.value("?REMINDINMINUTES"), "15");
    EXPECT_FALSE(snooze.visible("?NEXTALARMDATE"));
    snooze.type("?REMINDINHOURS", "2");
    snooze.press("?OKBUTTON");
    EXPECT_TRUE(snooze.waitClosed());
    const auto added = alarmsAfter(number);
    ASSERT_EQ(added.size(), 1u);
    // The typed 2 hours are added to the proposed 15 minutes, counted from the current time:
    // 12:00:00.02 becomes 14:15:00.02, with the hundredths kept.
    EXPECT_EQ(added[0].AtTime, core::makeTime(14, 15, 0, 2));
    EXPECT_EQ(added[0].SnoozedCount, 1u);
    EXPECT_EQ(added[0].Note, "Water the plants");
    auto& notes = Access<ZozodRTF>();
    // The copy has a number of its own, and its rich text is stored under that number, not under
    // the first alarm's.
    notes.record().ZozodNo = added[0].ZozodNo;
    ASSERT_EQ(notes.fetch(ZozodRTF::KEYZozodNo), store::Status::Ok);
    EXPECT_EQ(notes.record().MemoStr.str(), longText) << "never cut at 2000 characters";
}

TEST_F(PopUpNoteTest, SnoozingAnAlarmDeletedMeanwhileIsRefused) {
    const std::int32_t number = addNote();
    // Opened while the alarm still exists, so the deletion below can only be noticed when OK is
    // pressed.
    rt::DriverWindow snooze = driver.launch(EnterSnoozePeriod, std::to_string(number));
    snooze.type("?REMINDINMINUTES", "5");
    {
        auto& alarms = Access<Alarms>();
        alarms.record().ZozodNo = number;
        ASSERT_EQ(alarms.fetch(Alarms::KeyZozodNo), store::Status::Ok);
        ASSERT_EQ(alarms.deleteRecord(), store::Status::Ok);
    }
    // The answer is queued first because pressing OK brings the message up at once.
    driver.answerNext(rt::MessageAnswer{rt::Button::Ok});
    snooze.press("?OKBUTTON");
    EXPECT_TRUE(snooze.isOpen());
    // Answered dialogs stay in this list, so the message can still be read; the assertion guards
    // the back() below.
    ASSERT_FALSE(driver.dialogs().empty());
    EXPECT_NE(std::get<rt::MessageRequest>(driver.dialogs().back()).text.find("deleted"), std::string::npos);
    // From 0 this covers the whole table: the deleted alarm did not come back and no snoozed copy
    // was added.
    EXPECT_TRUE(alarmsAfter(0).empty());
}

TEST_F(PopUpNoteTest, EditOpensTheFormOnTheAlarmAsItIsNowAndClosesTheNoteAfterIt) {
    auto main = startMain();
    const std::int32_t number = addNote();
    rt::DriverWindow note = openNote(number);
    {
        // The note has already loaded the old text, so the form shows the new one only if it reads
        // the row again.
        auto& alarms = Access<Alarms>(); // changed meanwhile in the alarm list's form
        alarms.record().ZozodNo = number;
        ASSERT_EQ(alarms.fetch(Alarms::KeyZozodNo), store::Status::Ok);
        alarms.record().Note = "Water the garden";
        ASSERT_EQ(alarms.change(), store::Status::Ok);
    }
    note.press("?EDITBUTTON");
    rt::DriverWindow form = driver.window("UpdateAlarms");
    EXPECT_EQ(form.value("?ALM:NOTE"), "Water the garden");
    EXPECT_TRUE(note.isOpen()) << "the note waits for the form";
    form.press("?CANCEL");
    EXPECT_TRUE(note.waitClosed());
    // Cancelling must not write the note's older copy of the record back over the change.
    EXPECT_EQ(alarm(number).Note, "Water the garden");
    closeMain(main);
}

TEST_F(PopUpNoteTest, ClosingANoteStopsTheSoundAndWritesOnlyItsSize) {
    auto main = startMain();
    const std::int32_t number = addNote([](Alarms& a) { a.FgPlaySound = 1; });
    rt::DriverWindow note = openNote(number);
    rt::Event sized{.number = rt::event::Sized};
    // The position stays as it is and only the size changes, to 180 by 150, the two values
    // expected in the row below.
    sized.position = rt::Rect{note.state().position.x, note.state().position.y, 180, 150};
    note.send(sized);
    {
        // If closing wrote back the whole record loaded at opening, this text would return to
        // "Water the plants"; only the size fields may change.
        auto& alarms = Access<Alarms>(); // changed meanwhile in the alarm form
        alarms.record().ZozodNo = number;
        ASSERT_EQ(alarms.fetch(Alarms::KeyZozodNo), store::Status::Ok);
        alarms.record().Note = "Water the garden";
        ASSERT_EQ(alarms.change(), store::Status::Ok);
    }
    // Forgets what was recorded while the note opened, so the list below holds just what closing
    // it caused.
    sound.calls.clear();
    note.press("?CLOSE");
    EXPECT_TRUE(note.waitClosed());
    // A closed window does not mean that the other threads are done, so they are waited for before
    // the row and the sound calls are read.
    driver.waitAllIdle();
    const Alarms kept = alarm(number);
    EXPECT_EQ(kept.LastWindowWidth, 180);
    EXPECT_EQ(kept.LastWindowHeight, 150);
    EXPECT_EQ(kept.Note, "Water the garden");
    EXPECT_EQ(sound.calls, (std::vector<std::string>{"stop"}));

    rt::DriverWindow again = openNote(number);
    EXPECT_EQ(again.state().position.width, 180) << "the next firing opens at that size";
    EXPECT_EQ(again.state().position.height, 150);
    closeMain(main);
}

TEST_F(PopUpNoteTest, QuickAlarmChecksWhatWasTypedAndAddsOneNote) {
    RewriteRecTypes(); // an alarm's value check looks its recurrence type up there
    rt::DriverWindow quick = driver.launch(CreateQuickZozod);
    EXPECT_EQ(quick.value("?REMINDINMINUTES"), "5");
    EXPECT_EQ(quick.value("?ALM:NOTE"), "Quick alarm");
    // With the days and hours untouched, all three counts are zero. OK then leaves the window open
    // without a message, unlike the refusals below.
    quick.type("?REMINDINMINUTES", "0");
    quick.press("?OKBUTTON");
    EXPECT_TRUE(quick.isOpen()) << "0, 0, 0 does nothing";
    EXPECT_TRUE(driver.dialogs().empty());

    // Switches from a period to a fixed date and time, which hides the period fields.
    quick.chooseRadio("?SNOOZEMETHOD:Radio2");
    EXPECT_FALSE(quick.visible("?REMINDINMINUTES"));
    // One minute before the test clock's 12:00, so it is already past. The picture turns the time
    // into the text a user would type.
    quick.type("?ATTIME", core::Picture("@t3").format(static_cast<double>(core::makeTime(11, 59))));
    driver.answerNext(rt::MessageAnswer{rt::Button::Ok});
    quick.press("?OKBUTTON");
    EXPECT_TRUE(quick.isOpen());
    // Exactly one, which also confirms that the zero period before it asked nothing.
    ASSERT_EQ(driver.dialogs().size(), 1u);
    EXPECT_EQ(std::get<rt::MessageRequest>(driver.dialogs()[0]).caption,
              "Invalid Next Zozod Date/Time - Must Be Future");

    quick.chooseRadio("?SNOOZEMETHOD:Radio1");
    quick.type("?REMINDINDAYS", "-3");
    driver.answerNext(rt::MessageAnswer{rt::Button::Ok});
    quick.press("?OKBUTTON");
    EXPECT_TRUE(quick.isOpen()) << "a negative count is refused";

    // The fields keep what was typed, so the refused -3 has to be replaced. The minutes are still
    // 0 from the first attempt, which leaves a period of exactly 12 hours.
    quick.type("?REMINDINDAYS", "0");
    quick.type("?REMINDINHOURS", "12");
    quick.type("?ALM:NOTE", "Ring Sam");
    quick.press("?OKBUTTON");
    EXPECT_TRUE(quick.waitClosed());
    const auto added = alarmsAfter(0);
    // OK was pressed four times, and only the last press may add a row.
    ASSERT_EQ(added.size(), 1u);
    EXPECT_EQ(added[0].Note, "Ring Sam");
    // Twelve hours from 12:00:00.02 on June 14 is 00:00:00.02 on June 15, so the date has to carry
    // over along with the time.
    const core::DateTime due = core::addHundredths(kStart, 12 * core::kHundredthsPerHour);
    EXPECT_EQ(added[0].NextZozodDate, due.date);
    EXPECT_EQ(added[0].AtTime, due.time);
    EXPECT_EQ(added[0].FgPopUpNote, 1);
    EXPECT_EQ(added[0].SkipMissedAlarms, 1);
}

// The current minute is accepted, and the alarm is late at once past its 30th second: as a reminder the user
// just set, it is shown, its due time in the caption, rather than skipped into the log.
TEST_F(PopUpNoteTest, AQuickAlarmForTheCurrentMinuteIsShownLateWithItsDueTime) {
    RewriteRecTypes();
    // Replaces the fake executor's opener with the real one, so that firing the alarm opens a
    // window the driver can find below.
    executor.services.openPopUpNote = OpenPopUpNoteThread;
    rt::DriverWindow main = startMain();
    // Brings the clock to 12:00:45.02, still within the minute typed below but past its 30th
    // second.
    passSeconds(45);
    rt::DriverWindow quick = driver.launch(CreateQuickZozod);
    quick.chooseRadio("?SNOOZEMETHOD:Radio2");
    quick.type("?ATTIME", core::Picture("@t3").format(static_cast<double>(core::makeTime(12, 0))));
    quick.type("?ALM:NOTE", "Tea is ready");
    quick.press("?OKBUTTON");
    ASSERT_TRUE(quick.waitClosed());
    // One more tick, at 12:00:46.02, on which Main finds the new alarm due.
    passSeconds(1);
    rt::DriverWindow note = driver.window("DisplayZozod");
    ASSERT_TRUE(note);
    EXPECT_EQ(note.value("?ALM:NOTE"), "Tea is ready");
    const core::DateTime due{kStart.date, core::makeTime(12, 0)};
    // The clock moves only when the test moves it, so core::now() here is still the time at which
    // the note opened.
    EXPECT_EQ(note.caption(), PopUpNoteCaption(core::now()) + " (due " + PopUpNoteCaption(due) + ")");
    note.press("?CLOSE");
    ASSERT_TRUE(note.waitClosed());
    closeMain(main);
}

TEST_F(PopUpNoteTest, TheCalendarViewerPagesMonthByMonth) {
    rt::DriverWindow calendar = driver.launch(ShowCalendar);
    EXPECT_EQ(calendar.caption(), "Dalmo Zozod Vanta");
    EXPECT_EQ(calendar.text("?MONTH"), "June 2023");
    // Seven steps from June 2023 cross the end of the year into January 2024.
    for (int i = 0; i < 7; ++i)
        calendar.press("?NEXTMONTH");
    EXPECT_EQ(calendar.text("?MONTH"), "January 2024");
    // Weeks start on Sunday and January 1, 2024 is a Monday, so the first cell is blank and the
    // row ends with the 6th.
    EXPECT_EQ(calendar.rows("?WEEKS").front(), (rt::Rows::value_type{"", "1", "2", "3", "4", "5", "6"}));
    // Steps back over the year's end, so the year must go down together with the month.
    calendar.press("?PREVIOUSMONTH");
    EXPECT_EQ(calendar.text("?MONTH"), "December 2023");
    calendar.press("?TODAY");
    EXPECT_EQ(calendar.text("?MONTH"), "June 2023");
}

} // namespace

namespace {

TEST_F(PopUpNoteTest, AboutsContactLinesOpenWithTheDesktopsDefaultApplication) {
    // Given the recording shell, so the links leave requests to check and open no application.
    rt::DriverWindow about = driver.launch([this] { About(executor.shell); });
    EXPECT_EQ(about.caption(), "About");
    EXPECT_EQ(std::string(store::withoutTrailingBlanks(about.text("?DZVERSION"))).find("5.44") !=
                  std::string::npos,
              true);
    // The order of this list decides the order of the requests: mail first, web site second.
    for (const char* link : {"?EMAILLINK", "?WEBSITELINK"}) // clicked, as a region tells
        about.send({.number = rt::event::Accepted, .control = about.control(link).number});
    ASSERT_EQ(executor.shell.requests.size(), 2u);
    EXPECT_EQ(executor.shell.requests[0].target, SupportMailAddress());
    EXPECT_TRUE(executor.shell.requests[0].target.starts_with("mailto:"));
    EXPECT_TRUE(executor.shell.requests[0].target.ends_with("?Subject=Dalmo Zozod"));
    EXPECT_EQ(executor.shell.requests[1].target, WebSiteAddress());
}

TEST_F(PopUpNoteTest, HotKeyThreeOpensTheCalendarViewer) {
    // The keys are counted from zero, so index 2 is hot key three. The setting is written first so
    // that Main finds it when it starts.
    writeSetting(HotKeys::kKeys[2], "C0101"); // Ctrl+C
    auto main = startMain();
    ASSERT_TRUE(hotKeys.press('C', false, true, false));
    // The key press returns before the viewer is up, so the threads are left to finish first.
    driver.waitAllIdle();
    EXPECT_TRUE(driver.window("ShowCalendar"));
    closeMain(main);
}

} // namespace
