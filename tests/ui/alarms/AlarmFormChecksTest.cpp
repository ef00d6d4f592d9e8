// Post on the alarm form: each check stops with its message and leaves the focus where the alarm is mended,
// in the order the checks run, and nothing is written until every check passes.
#include "tests/ui/alarms/AlarmFormFixture.h"

#include "data/PrimingDefaults.h"
#include "data/ZozodLog.h"
#include "data/ZozodWeb.h"

#include "platform/core/Picture.h"

#include <functional>

namespace {

const std::string kFutureCaption = "Invalid Next Zozod Date/Time - Must Be Future";
const std::string kFutureClosing =
    " Please input a future date/time in the Next Zozod Date box in the top left corner";

// One refused Post: how the stored alarm is shaped, and the message, caption and focus expected
// after OK is pressed.
struct CheckCase {
    // Becomes the last part of the test's name, so it must be unique and made of letters, digits
    // or underscores.
    const char* name;
    std::function<void(Alarms&)> setUp;
    // May hold marks such as {today}, which shown() replaces before the comparison.
    std::string message;
    std::string caption;
    std::string focus;
    // Clears the mail server before the form opens; the form then gives its message twice, once on
    // showing the action and once on Post.
    bool noMailServer = false;
};

// Days count from 1 for Monday while the array counts from 0, so {3} sets element 2, Wednesday.
// The others are cleared first, and an empty list leaves no day ticked.
void tickOnly(Alarms& a, std::initializer_list<int> days) {
    for (auto& day : a.DaysOfWeek)
        day = 0;
    for (const int day : days)
        a.DaysOfWeek[day - 1] = 1;
}

// Each row shapes the alarm so that one check stops Post. Fields that other checks of the same
// action look at are filled in, as otherwise a different message could come first.
const CheckCase kChecks[] = {
    {"EmailWithoutMailServer",
     [](Alarms& a) {
         // Action 3 is the e-mail action, which keeps its subject in Parameters and its address in
         // WorkDirectory. Both are filled, which leaves the mail server as the missing part.
         a.Action = 3;
         a.Parameters = "Hi";
         a.WorkDirectory = "ann@example.test";
     },
     "Please set up the email parameters in the preferences screen BEFORE using the email option", "",
     "?CANCEL", true},
    {"WatchFileMissing", [](Alarms& a) { a.FgConditional = 1; }, "Please enter the watch file", "",
     "?CANCEL"},
    {"FtpStringToAppend",
     [](Alarms& a) {
         // Action 7 is the FTP transfer, and source action 3 appends a string to the source file's
         // name, so that string is required. Destination, file spec and profile are given to keep
         // their own checks quiet.
         a.Action = 7;
         a.FTPFgSourceActionAfterTransfer = 3;
         a.FTPDestinationDirectory = "/in";
         a.FTPFileSpec = "*.txt";
         a.FTPProfileCode = 1;
     },
     "Please enter the string to append to the source file extention", "",
     "?ALM:FTPAPPENDTOSOURCEAFTERTRANSFER"},
    {"FtpFolderToMoveTo",
     [](Alarms& a) {
         // Source action 4 moves the source file and needs a folder instead; the focus is expected
         // on the same control as for the string to append.
         a.Action = 7;
         a.FTPFgSourceActionAfterTransfer = 4;
         a.FTPDestinationDirectory = "/in";
         a.FTPFileSpec = "*.txt";
         a.FTPProfileCode = 1;
     },
     "Please enter the destination folder to move the source file to", "",
     "?ALM:FTPAPPENDTOSOURCEAFTERTRANSFER"},
    {"OneWeekdayOnly",
     [](Alarms& a) {
         // RecurType 11 picks one weekday of the month, so ticking both Monday and Tuesday is
         // refused.
         a.RecurType = 11;
         tickOnly(a, {1, 2});
     },
     "Please select ONE day. eg Monday or Tuesday etc", "", "?ALM:DAYSOFWEEK_1"},
    {"TimeAlreadyPast", [](Alarms& a) { a.NextZozodDate = kToday; },
     "The current system time is {10:00} and the time you entered for the next alarm is {9:00}" +
         kFutureClosing,
     kFutureCaption, "?THEHOUR"},
    {"DateAlreadyPast", [](Alarms& a) { a.NextZozodDate = kToday - 1; },
     "The current system date is {today} and the date you entered for the next alarm is {yesterday}" +
         kFutureClosing,
     kFutureCaption, "?ALM:NEXTALARMDATE"},
    {"NoteMissing", [](Alarms& a) { a.Note = ""; }, "Please enter a note", "", "?ALM:NOTE"},
    {"PopUpNoteMissing",
     [](Alarms& a) {
         a.Action = 1;
         // The program is given, so the note is what is missing. Action 1 needs a note only
         // because the pop-up option is ticked, and the message differs from the plain "Please
         // enter a note".
         a.Parameters = "/bin/true";
         a.FgPopUpNote = 1;
         a.Note = "";
     },
     "Please enter the note or untick the Pop Up Note Option", "", "?ALM:NOTE"},
    {"ProgramMissing", [](Alarms& a) { a.Action = 1; }, "Please enter the program to run", "",
     "?ALM:PARAMETERS"},
    {"EmailAddressMissing",
     [](Alarms& a) {
         // The subject is filled so that the question about a missing subject does not come into
         // play.
         a.Action = 3;
         a.Parameters = "Hi";
     },
     "Please enter the email address", "", "?ALM:WORKDIRECTORY"},
    {"FtpDestinationMissing",
     [](Alarms& a) {
         // This row and the next two each leave out one of the destination, the file spec and the
         // profile, and give the other two.
         a.Action = 7;
         a.FTPFileSpec = "*.txt";
         a.FTPProfileCode = 1;
     },
     "Please enter the destination directory", "", "?ALM:FTPDESTINATIONDIRECTORY"},
    {"FtpSourceMissing",
     [](Alarms& a) {
         a.Action = 7;
         a.FTPDestinationDirectory = "/in";
         a.FTPProfileCode = 1;
     },
     "Please enter the source directory/file spec", "", "?ALM:FTPFILESPEC"},
    {"FtpProfileMissing",
     [](Alarms& a) {
         a.Action = 7;
         a.FTPDestinationDirectory = "/in";
         a.FTPFileSpec = "*.txt";
     },
     "Please enter the FTP Profile", "", "?ALM:FTPPROFILECODE"},
    {"BackupFolderMissing", [](Alarms& a) { a.Action = 4; }, "Please enter the destination directory", "",
     "?ALM:WORKDIRECTORY:2"},
    {"BackupFolderDoesNotExist",
     [](Alarms& a) {
         // The backup action keeps its destination in WorkDirectory, as e-mail does its address,
         // but the focus goes to a control of its own, ?ALM:WORKDIRECTORY:2.
         a.Action = 4;
         a.WorkDirectory = "/nonexistent/belltide/backups";
     },
     "The destination folder for the backup does not exist", "", "?ALM:WORKDIRECTORY:2"},
    {"SoundFileMissing", [](Alarms& a) { a.Action = 2; }, "Please enter the sound file to play", "",
     "?ALM:SOUNDFILE"},
    {"DateRangeReversed", [](Alarms& a) { a.ToDate = kToday - 1; },
     "Valid Date Range - Invalid from/to relationship", "", "?ALM:TODATE"},
    {"DateOutsideRange", [](Alarms& a) { a.ToDate = kToday; },
     "Zozod Date must be within the valid date range", "", "?ALM:NEXTALARMDATE"},
    {"TimeRangeReversed",
     [](Alarms& a) {
         // The range runs from 10:00 back to 9:00, so its end is before its start.
         a.RecurType = 1;
         a.FromTime = core::makeTime(10, 0);
         a.ToTime = core::makeTime(9, 0);
     },
     "Valid Time Range - Invalid from/to relationship", "", "?ALM:TOTIME"},
    {"TimeOutsideRange",
     [](Alarms& a) {
         // The range 9:00 to 17:00 is valid in itself; the alarm's own time, 18:00, lies outside
         // it. With all seven days ticked, the weekday cannot be the reason for the refusal.
         a.RecurType = 1;
         a.FromTime = core::makeTime(9, 0);
         a.ToTime = core::makeTime(17, 0);
         a.AtTime = core::makeTime(18, 0);
         tickOnly(a, {1, 2, 3, 4, 5, 6, 7});
     },
     "Zozod Time must be within the valid time range", "", "?THEHOUR"},
    {"DayNotTicked",
     [](Alarms& a) {
         // RecurType 4 is the weekly recurrence, whose next date has to fall on a ticked day.
         a.RecurType = 4;
         tickOnly(a, {1}); // Monday; the alarm is for Friday
     },
     "Next Zozod Date must be ticked as a valid day", "", "?ALM:DAYSOFWEEK_1"},
};

// The message with the times and dates in the desktop's formats.
std::string shown(std::string message) {
    // A message without the mark stays as it is, so shown() can be applied to every row.
    const auto put = [&message](const std::string& mark, const std::string& value) {
        if (const auto at = message.find(mark); at != std::string::npos)
            message.replace(at, mark.size(), value);
    };
    const auto trimmed = [](std::string text) { return text.erase(0, text.find_first_not_of(' ')); };
    // The marks are filled in when the test runs, not when the static table is built, so the
    // formats in force during the test apply.
    put("{10:00}", trimmed(core::Picture("@T7").format(core::makeTime(10, 0))));
    put("{9:00}", trimmed(core::Picture("@T7").format(core::makeTime(9, 0))));
    put("{today}", trimmed(core::Picture("@D17").format(kToday)));
    put("{yesterday}", trimmed(core::Picture("@D17").format(kToday - 1)));
    return message;
}

class AlarmFormChecks : public AlarmFormTest, public testing::WithParamInterface<CheckCase> {};

// Runs once for each row of kChecks: stores the alarm, opens it for change, presses OK, and
// compares the message, the focus and the stored record, which must be untouched.
TEST_P(AlarmFormChecks, StopWithTheirMessageAndFocusAndWriteNothing) {
    const CheckCase& c = GetParam();
    if (c.noMailServer)
        lockGlobals()->settings.SMTPSERVER = "";
    const Alarms alarm = storeAlarm(c.setUp);
    auto form = open(fw::Request::Change, alarm);
    if (c.noMailServer) { // said as the e-mail action is shown, and again on Post
        EXPECT_EQ(nextMessage().first, c.message);
    }
    form.press("?OK");
    EXPECT_EQ(nextMessage(), std::make_pair(shown(c.message), c.caption));
    EXPECT_EQ(form.focus(), c.focus);
    EXPECT_TRUE(form.isOpen());
    const auto kept = stored(alarm.ZozodNo);
    ASSERT_TRUE(kept);
    // A completed save fills ActionDesc, as "Email" in a later test, so an empty one shows that
    // the save was not reached.
    EXPECT_EQ(kept->ActionDesc.str(), "") << "nothing is written before every check passed";
    EXPECT_EQ(kept->NextZozodDate, alarm.NextZozodDate);
    // The counter goes to 1 on a completed Post, as the next test shows, so 0 means that no change
    // was announced.
    EXPECT_EQ(lockGlobals()->AlarmsChanged, 0);
    // The refused Post has left the form open, so Cancel is what ends it, and the caller's record
    // must still carry the alarm's number.
    form.press("?CANCEL");
    ASSERT_TRUE(closed());
    EXPECT_EQ(response, fw::Response::Cancelled);
    EXPECT_EQ(caller.ZozodNo, alarm.ZozodNo);
}

// Names each test after its row, such as
// EachCheck/AlarmFormChecks.StopWithTheirMessageAndFocusAndWriteNothing/NoteMissing.
INSTANTIATE_TEST_SUITE_P(EachCheck, AlarmFormChecks, testing::ValuesIn(kChecks),
                         [](const testing::TestParamInfo<CheckCase>& info) { return info.param.name; });

// The alarm breaks two rules at once, an empty note and a range that ended yesterday. The note is
// reported first, and the range only after the note is mended.
TEST_F(AlarmFormTest, ChecksRunInTheirOrderAndThePostGoesThroughOnceAllPass) {
    const Alarms alarm = storeAlarm([](Alarms& a) {
        a.RecurType = 3;
        a.Note = "";
        a.ToDate = kToday - 1;
    });
    auto form = open(fw::Request::Change, alarm);
    form.press("?OK");
    EXPECT_EQ(nextMessage().first, "Please enter a note");
    // The line break and both kinds of quotes must come back from the store unchanged.
    form.type("?ALM:NOTE", "Line one\r\nShe said \"no\", it's 'fine'");
    form.press("?OK");
    EXPECT_EQ(nextMessage().first, "Valid Date Range - Invalid from/to relationship");
    // The answer is queued before the press, so that the calendar dialog finds it waiting.
    driver.answerNext(rt::DateAnswer{core::makeDate(1, 1, 2030)});
    form.press("?G_CALBUTTON:4");
    form.press("?OK");
    ASSERT_TRUE(closed());
    EXPECT_EQ(response, fw::Response::Completed);
    const auto saved = stored(alarm.ZozodNo);
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->Note.str(), "Line one\r\nShe said \"no\", it's 'fine'");
    EXPECT_EQ(saved->ToDate, core::makeDate(1, 1, 2030));
    EXPECT_EQ(lockGlobals()->AlarmsChanged, 1);
}

TEST_F(AlarmFormTest, AnEmailWithoutSubjectIsSavedOnlyWhenTheUserSaysSo) {
    const Alarms alarm = storeAlarm([](Alarms& a) {
        a.Action = 3;
        a.WorkDirectory = "ann@example.test";
    });
    auto form = open(fw::Request::Change, alarm);
    form.press("?OK");
    auto question = driver.nextDialog();
    ASSERT_TRUE(question.message());
    EXPECT_EQ(question.message()->text, "You have not entered a subject line in the email. Is this ok?");
    EXPECT_EQ(question.message()->caption, "Warning - No Subject Line");
    // No is the default, so a careless Enter does not save an e-mail without a subject.
    EXPECT_EQ(question.message()->defaultButton, rt::Button::No);
    question.answer(rt::Button::No);
    EXPECT_TRUE(form.isOpen());
    EXPECT_EQ(form.focus(), "?ALM:PARAMETERS");
    // The question comes again on the second Post; this time the queued Yes lets the save go
    // through.
    driver.answerNext(rt::Button::Yes);
    form.press("?OK");
    ASSERT_TRUE(closed());
    EXPECT_EQ(response, fw::Response::Completed);
    EXPECT_EQ(stored(alarm.ZozodNo)->ActionDesc.str(), "Email");
}

TEST_F(AlarmFormTest, SavingCleansWhatTheActionAndRecurrenceDoNotUse) {
    const Alarms alarm = storeAlarm([](Alarms& a) {
        // The FTP fields are filled here, and the form then switches to another action, so saving
        // has to empty them.
        a.Action = 7;
        a.FTPProfileCode = 4;
        a.FTPDestinationDirectory = "/in";
        a.FTPFileSpec = "*.csv";
        a.FTPFgUpload = 1;
        // A daily alarm, RecurType 3, uses no time range, so both times are expected back as 0.
        a.FromTime = core::makeTime(9, 0);
        a.ToTime = core::makeTime(17, 0);
        a.FgDone = 1;
        a.RecurType = 3;
    });
    auto form = open(fw::Request::Change, alarm);
    form.chooseRadio("?ALM:ACTION:RADIO0");
    form.press("?OK");
    ASSERT_TRUE(closed());
    const auto saved = stored(alarm.ZozodNo);
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->FTPProfileCode, 0);
    EXPECT_EQ(saved->FTPDestinationDirectory.str(), "");
    EXPECT_EQ(saved->FTPFileSpec.str(), "");
    EXPECT_EQ(saved->FTPFgUpload, 0);
    EXPECT_EQ(saved->FromTime, 0);
    EXPECT_EQ(saved->ToTime, 0);
    // Saving an alarm already marked as done clears the mark.
    EXPECT_EQ(saved->FgDone, 0);
    for (const auto day : saved->DaysOfWeek)
        EXPECT_EQ(day, 0) << "a daily alarm keeps no weekdays";
    EXPECT_EQ(saved->RecurrenceDesc.str(), "1 Days");
}

TEST_F(AlarmFormTest, AWeeklyAlarmWithoutWeekdaysIsSavedWithAllSeven) {
    const Alarms alarm = storeAlarm([](Alarms& a) {
        a.RecurType = 4;
        // The empty list clears the seven days, so the ticks expected below can only come from the
        // save.
        tickOnly(a, {});
    });
    auto form = open(fw::Request::Change, alarm);
    form.press("?OK");
    ASSERT_TRUE(closed());
    const auto saved = stored(alarm.ZozodNo);
    ASSERT_TRUE(saved);
    for (const auto day : saved->DaysOfWeek)
        EXPECT_EQ(day, 1);
}

TEST_F(AlarmFormTest, ThirdWeekdayAlarmsMoveToThatDayOfTheMonthNotYetPast) {
    const Alarms alarm = storeAlarm([](Alarms& a) {
        a.RecurType = 11; // the third ...
        tickOnly(a, {3}); // ... Wednesday: 18 March 2026
    });
    auto form = open(fw::Request::Change, alarm);
    form.press("?OK");
    ASSERT_TRUE(closed());
    // 1 March 2026 is a Sunday, so the Wednesdays fall on the 4th, 11th and 18th, and the third is
    // the 18th.
    EXPECT_EQ(stored(alarm.ZozodNo)->NextZozodDate, core::makeDate(3, 18, 2026));
}

TEST_F(AlarmFormTest, AWebPageAndTheLogEntryAreWrittenAfterTheAlarmUnderItsNumber) {
    setPopUpNoteColor("8454143");
    auto form = open(fw::Request::Insert);
    form.choose("?ALM:ACTION:2", "Open Web Page");
    // Choosing the web page action brings its own tab forward, with the address already begun.
    EXPECT_EQ(form.selection("?SHEET1"), 2);
    EXPECT_EQ(form.value("?ALW:WEBPAGEADDRESS"), "http://");
    // The ampersand and the quotes check that the address is stored as typed, without escaping.
    form.type("?ALW:WEBPAGEADDRESS", "http://127.0.0.1/agenda?a=1&b=\"2\"");
    form.press("?OK");
    ASSERT_TRUE(closed());
    ASSERT_EQ(response, fw::Response::Completed);
    auto& pages = Access<ZozodWeb>();
    // The page is a record of its own, found by the alarm's number, which caller holds once the
    // insert has completed.
    pages.record().ALARMNO = caller.ZozodNo;
    ASSERT_EQ(pages.fetch(ZozodWeb::KEYZozodNo), store::Status::Ok);
    EXPECT_EQ(pages.record().WEBPAGEADDRESS.str(), "http://127.0.0.1/agenda?a=1&b=\"2\"");
    auto& log = Access<ZozodLog>();
    ASSERT_EQ(log.setOrder(ZozodLog::KEYLogDateLogTime), store::Status::Ok);
    ASSERT_EQ(log.next(), store::Status::Ok);
    EXPECT_EQ(log.record().ZozodNo, caller.ZozodNo);
    EXPECT_EQ(log.record().LogDesc.str(), "Add New Zozod");

    // The second round changes the address of the same alarm; fetching by the same number must
    // then give the new one.
    auto change = open(fw::Request::Change, caller);
    change.type("?ALW:WEBPAGEADDRESS", "http://127.0.0.1/other");
    change.press("?OK");
    ASSERT_TRUE(closed());
    // fetch() takes its key from the record buffer, so the number is put there again before
    // reading.
    pages.record().ALARMNO = caller.ZozodNo;
    ASSERT_EQ(pages.fetch(ZozodWeb::KEYZozodNo), store::Status::Ok);
    EXPECT_EQ(pages.record().WEBPAGEADDRESS.str(), "http://127.0.0.1/other");
}

} // namespace
