// The window sweep: every window of the program opened in turn through the real renderer and checked on the
// screen as the user sees it: whole on the screen, every control inside it and over no other, no text cut
// short, a date picker beside the button that opened it. Pictures of each window are kept.
//
// A fault still open is listed in kOpenFaults with the words of its issue; it is reported, not failed. Any
// other finding fails the sweep, and so does a window that never shows.
#include "data/Alarms.h"
#include "data/Backup.h"
#include "data/Contacts.h"
#include "data/Dictionary.h"
#include "data/FTPProfiles.h"
#include "data/Holidays.h"
#include "data/ThreadFileObjects.h"
#include "data/ToDoCats.h"
#include "data/ToDoItems.h"
#include "data/ZozodLog.h"
#include "data/ZozodRTF.h"
#include "engine/DescriptionTexts.h"
#include "platform/core/Clock.h"
#include "platform/core/DayNumber.h"
#include "platform/framework/ProgramEnvironment.h"
#include "settings/LoadSettings.h"
#include "tests/desktop/DesktopTest.h"
#include "tests/desktop/WindowLayout.h"
#include "tests/support/StoredAlarms.h"
#include "ui/main/DisplayZozod.h"
#include "ui/main/Main.h"
#include "ui/main/RewriteRecTypes.h"

#include <QPoint>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <thread>

namespace desktop_test {
namespace {

constexpr const char* kDatePickerTitle = "DZ - Select Date";
// A message box without a caption has no window title (the window manager shows the program's name in its
// title bar instead): it is found as the opener's new window, by the opener's class.
constexpr const char* kNoCaption = "";
constexpr const char* kOpenerClass = "belltide_window_opener";

// A window opened from another by a click on one of its buttons (or a double-click on a list's row,
// "<list>@<row number from 1>"), checked and closed again.
struct OpenedWindow {
    std::string button;
    std::string title;
    std::string closingQuestion{};
    std::string closingKeys = "alt+F4";
    std::string message{}; // of a message box without a caption: what it says, which names it
};

// A message box that only says something, without a caption, closed by Return as the user reads it.
OpenedWindow messageOf(const std::string& button, const std::string& message) {
    return {button, kNoCaption, {}, "Return", message};
}

struct SweptWindow {
    std::string procedure; // in the window opener's table
    std::string title;     // kNoteTitle: a pop-up note's, the minute it opened
    std::vector<std::string> datePickerButtons{}; // each opens a date picker, beside itself
    // Controls clicked in turn, the window checked again after each: a button, a radio, or a sheet's tab as
    // "<sheet>#<tab number from 1>"; "picker:<button>" checks a date picker the state shows.
    std::vector<std::string> states{};
    std::string closingQuestion{}; // the title of a message box that closing it shows, answered No
    std::vector<OpenedWindow> opens{};
    std::string closingKeys = "alt+F4";
    std::string closingAnswer = "alt+n"; // to that message box: Return for one that only says something
    std::string closingButton{}; // clicked instead of the keys: Main's Exit, as Alt+F4 only hides it
};

constexpr const char* kNoteTitle = "<the minute the note opened>";
constexpr const char* kPickerState = "picker:";

std::vector<std::string> tabsOf(const std::string& sheet, int count) {
    std::vector<std::string> tabs;
    for (int tab = 2; tab <= count; ++tab) {
        tabs.push_back(sheet + "#" + std::to_string(tab));
    }
    return tabs;
}

// The alarm form's advanced page, in each action's layout, and its simple page again after the largest.
std::vector<std::string> alarmFormStates() {
    std::vector<std::string> states{"?ADVBUTTON"};
    for (int action = 0; action <= 12; ++action) {
        states.push_back("?ALM:ACTION:RADIO" + std::to_string(action));
    }
    states.push_back("?SIMPLEBUTTON");
    return states;
}

// A list's form for a new record and for its first record (the fixture's), opened by their buttons.
std::vector<OpenedWindow> formsOf(const std::string& insert, const std::string& change) {
    return {{insert, "Record Will Be Added"}, {change, "Record Will Be Changed"}};
}

std::vector<std::string> snoozeStates() {
    return {"?SNOOZEMETHOD:Radio2", std::string(kPickerState) + "?G_CALBUTTON"};
}

// The lists with the forms they open, the criteria windows and the settings: opened by the user from Main.
const std::vector<SweptWindow> kWindows{
    {"About", "About"},
    {"BrowseAlarms", "Zozod List", {}, {}, {},
     {{"?NEWALARMBUTTON", "Add New Zozod"},
      {"?MODIFYRECORD", "Modify Zozod"},
      {"?QUERY", "Query by Example"},
      {"?FINDALARMBUT", "Search"}}},
    {"BrowseBackupParameters:1", "Set Backup Parameters", {}, {}, {}, formsOf("?INSERT:2", "?CHANGE:2")},
    {"BrowseContacts", "Contacts", {}, {}, {}, formsOf("?INSERT:4", "?CHANGE:4")},
    {"BrowseFTPProfiles", "FTP Profiles", {}, {}, {}, formsOf("?INSERT:3", "?CHANGE:3")},
    {"BrowseHolidays", "Browse Holidays", {}, {}, {}, formsOf("?INSERT:3", "?CHANGE:3")},
    {"BrowseLog", "Browse the ZozodLog File", {}, {}, {}, {{"?QUERY", "Query by Example"}}},
    {"BrowseToDoCategories", "To Do Categories", {}, {}, {}, formsOf("?INSERT:4", "?CHANGE:4")},
    {"BrowseToDoList", "To Do List", {}, {}, {},
     {{"?INSERT:4", "Dalmo Zozod To Do List - Add"},
      {"?CHANGE:4", "Dalmo Zozod To Do List - Modify"},
      // The filter's condition form on its empty line adds a condition (kept by OK), then on that condition
      // changes it, Remove shown.
      {"?FILTERLIST@1", "Filter Condition", {}, "alt+o"},
      {"?FILTERLIST@1", "Filter Condition"}}},
    {"DisplayLogEntry", "Display Log Entry"},
    {"ExportLogWindow", "Export Zozod Log"},
    {"PrintAlarms", "Print Alarms", {"?G_CALBUTTON", "?G_CALBUTTON:2"}},
    {"PrintLogWindow", "Print Log", {"?G_CALBUTTON", "?G_CALBUTTON:2"}},
    {"PrintToDoList", "Print To Do List", {"?G_CALBUTTON", "?G_CALBUTTON:2"}},
    {"ShowCalendar", "Dalmo Zozod Vanta"},
    {"IntroScreen", "Introduction To Dalmo Zozod Vanta", {}, {}, "Import Old Alarms?"},
    {"Preferences", "Preferences", {"?TestCalendar"}, tabsOf("?Sheet", 7)},
    // Its simple page's "...", which opens the file dialog.
    {"UpdateAlarms", "Add New Zozod", {"?G_CALBUTTON:2"}, alarmFormStates(), {},
     {{"?LOOKUPFILE:2", "Select sound file"}}},
    {"UpdateHolidays", "Record Will Be Added", {"?G_CALBUTTON"}, {}, {},
     {messageOf("?OK", "Please enter the holiday date")}},
    // The related file's "...": the file dialog under the toolkit's own title.
    {"UpdateToDoItems", "Dalmo Zozod To Do List - Add", {"?G_CALBUTTON"}, {}, {}, {{"?LOOKUPFILE", "Open"}}},
    // Last, as its Exit ends the program: Main with the alarm list inside it, shown from the taskbar.
    {"Main", kMainWindowTitle, {}, {}, "Exit Dalmo Zozod", {}, {}, "alt+y", "?EXITBUTTON"},
};

// The pop-up notes, the snooze windows and the quick alarm, the wizards, the field choosers, the report
// preview, the imports from earlier versions and the smaller dialogs.
const std::vector<SweptWindow> kNotesWizardsAndDialogs{
    // A note has no close box: its Dismiss closes it. Note 1 opens at its default size, 2 and 3 at the
    // smaller and larger sizes they were left at.
    {"PopUpNote:1", kNoteTitle, {}, {}, {}, {}, "alt+d"},
    {"PopUpNote:2", kNoteTitle, {}, {}, {}, {}, "alt+d"},
    {"PopUpNote:3", kNoteTitle, {}, {}, {}, {}, "alt+d"},
    {"RichPopUpNote:1", "Dalmo Zozod Note"},
    {"EnterSnoozePeriod:1", "Snooze Zozod", {}, snoozeStates()},
    {"CreateQuickZozod", "Quick Zozod", {}, snoozeStates(), {},
     {{"?BACKGROUNDCOLOURBUTTON", "Select A Color"}, {"?TEXTFONTBUTTON", "Select Text Font"}}},
    {"SnoozeAllAlarms", "Snooze All Alarms", {}, snoozeStates()},
    {"ModifyRTF:1", "Rich Text For Pop Up Note"},
    {"CheckSpelling", "Check Spelling"},
    {"ImportContactsFile", "Import CONTACTS - Assign fields for Import...", {}, {}, {},
     {{"?PICTUREBUTTON", "Enter Picture..."}}},
    {"ImportHolidaysFile", "Import Holidays", {}, {}, {}, {{"?PICTUREBUTTON", "Enter Picture..."}}},
    {"ExportAlarmsToCSVOwnFormat", "Export ALARMS - Choose Fields for Export..."},
    {"ExportBackupToCSVOwnFormat", "Export BACKUP - Choose Fields for Export..."},
    {"ExportContacts", "Export CONTACTS - Choose Fields for Export..."},
    {"ExportFtpdataToCSVOwnFormat", "Export FTPDATA - Choose Fields for Export..."},
    {"ExportFtpProfilesToCsvOwnFormat", "Export FTPPROFILES - Choose Fields for Export..."},
    {"ExportLogToCSVOwnFormat", "Export ALARMLOG - Choose Fields for Export..."},
    {"ExportToDoListToCSVOwnFormat", "Export To Do List - Choose Fields for Export..."},
    {"ExportZozodRTFToCSVOwnFormat", "Export ALARMRTF - Choose Fields for Export..."},
    {"PrintToDoListReport", "Report Preview", {}, {}, {}, {{"?SAVEAS", "Select an Output"}}},
    {"ImportOldSettings", "Import Settings From A Previous Version Of Dalmo Zozod"},
    {"ImportOldZozodLog", "Import Zozod Log From A Previous Version Of Dalmo Zozod"},
    // Its progress window, part of the way, cancelled; then the message of what was imported.
    {"ImportUntilCancelled", "Processing Records", {}, {}, "** Finished **", {}, "alt+F4", "Return"},
    {"Login", "Dalmo Zozod Login"},
    // Its text prompt, as Save Query asks for the name.
    {"QueryByExample", "Query by Example", {}, {}, {}, {{"?QBE:SAVE", "Save Query"}}},
    {"SelectFTPProfiles", "Select FTPProfile"},
    {"ServiceStatusWindow", "Dalmo Zozod Service"},
    // A new alarm posted as it opens: its note is required.
    {"UpdateAlarms", "Add New Zozod", {}, {}, {}, {messageOf("?POSTSIMPLEBUTTON", "Please enter a note")}},
    // An alarm due yesterday, posted: the message that its date must lie ahead.
    {"CopyOfPastAlarm", "Add New Zozod", {}, {}, {},
     {{"?POSTSIMPLEBUTTON", "Invalid Next Zozod Date/Time - Must Be Future", {}, "Return"}}},
    // A question of two lines, on the font's page; last, as it turns the application font off for what
    // opens after it.
    {"Preferences", "Preferences", {}, tabsOf("?Sheet", 7), {}, {{"?UseDefaultFont", "Application Default Font", {}, "alt+n"}}},
};

// The headings of list columns that show what the user typed, of any length: the sample records' notes are
// longer than their columns, which cut them as every list does, and the user widens the column to read them.
const std::vector<std::string> kUsersOwnTexts{"Note"};

std::vector<Finding> findingsOf(const WindowLayout& window) {
    return layoutFindings(window, kUsersOwnTexts);
}

// Faults the sweep finds that are still open: the issue that names them, and what the sweep finds of them.
struct OpenFaults {
    std::string issue;
    std::vector<std::string> findings;
};

const std::vector<OpenFaults> kOpenFaults{};

// The alarm form changing an alarm is the form that adds one: its faults are listed once, under the latter.
std::string asListed(const std::string& finding) {
    const std::string changing = "Modify Zozod: ";
    return finding.starts_with(changing) ? "Add New Zozod: " + finding.substr(changing.size()) : finding;
}

const std::string* openIssue(const std::string& found) {
    const std::string finding = asListed(found);
    for (const OpenFaults& open : kOpenFaults) {
        if (std::find(open.findings.begin(), open.findings.end(), finding) != open.findings.end()) {
            return &open.issue;
        }
    }
    return nullptr;
}

class WindowSweep : public DesktopTest {
protected:
    // Opens each window in turn, checks it and closes it again; then fails on each finding not known.
    void sweep(const std::vector<SweptWindow>& windows) {
        walk(windows);
        reportFindings();
    }

private:
    // A record in each file that has a form, so each form opens to change one too; alarm 1 has a note of each
    // kind and a backup source, alarms 2 and 3 notes kept smaller and larger than a note opens. The alarms
    // after them, listed first, carry the actions of the longest names.
    void addRecords() {
        const fw::ProgramEnvironment environment({.data = folder.path(), .windowState = folder.path()},
                                                 kThreadFileObjects);
        RewriteRecTypes();
        const core::DateTime tomorrow{core::today() + 1, core::makeTime(9, 0)};
        for (const auto& size : {std::pair{0, 0}, std::pair{100, 70}, std::pair{320, 220}}) {
            ASSERT_NE(testing_support::addAlarmAt(tomorrow,
                                                  [&](Alarms& alarm) {
                                                      alarm.Note = "Call the garage before noon about the brakes";
                                                      alarm.LastWindowWidth = size.first;
                                                      alarm.LastWindowHeight = size.second;
                                                      describe(alarm);
                                                  }),
                      0);
        }
        const core::DateTime earlier{tomorrow.date, core::makeTime(8, 0)};
        for (const auto& action : {std::pair{12, 0}, std::pair{7, 1}, std::pair{5, 0}}) {
            ASSERT_NE(testing_support::addAlarmAt(earlier,
                                                  [&](Alarms& alarm) {
                                                      alarm.Action = static_cast<std::uint8_t>(action.first);
                                                      alarm.FTPFgUpload =
                                                          static_cast<std::uint8_t>(action.second);
                                                      alarm.Note = "Timetable";
                                                      describe(alarm);
                                                  }),
                      0);
        }
        insert<ZozodLog>([](ZozodLog& entry) {
            entry.LogDate = core::today();
            entry.LogTime = core::makeTime(8, 0);
            entry.ZozodNo = 4;
            entry.LogDesc = "Zozod fired";
            entry.Action = 12;
            entry.ActionDesc = ActionDescription(entry.Action, 0);
            entry.RecurrenceDesc = "Never";
            entry.Note = "Timetable";
        });
        insert<ZozodRTF>([](ZozodRTF& note) {
            note.ZozodNo = 1;
            note.MemoStr = "{\\rtf1\\ansi {\\b Call the garage} before noon.\\par}";
        });
        insert<Backup>([](Backup& source) {
            source.ZozodNo = 1;
            source.BackupSource = "/home/ann/Documents";
        });
        insert<Holidays>([](Holidays& holiday) {
            holiday.HolidayDate = core::makeDate(12, 25, 2026);
            holiday.Desc = "Christmas Day";
        });
        insert<ToDoCats>([](ToDoCats& category) { category.DESCRIPTION = "Household"; });
        insert<ToDoItems>([](ToDoItems& item) {
            item.DateAdded = core::makeDate(12, 1, 2026);
            item.Category = "Household";
            item.DateDue = core::makeDate(12, 20, 2026);
            item.TimeDue = core::makeTime(14, 30);
            item.Priority = "N";
            item.PercentageComplete = 40;
            item.Note = "Book the boiler service";
        });
        insert<Contacts>([](Contacts& contact) {
            contact.Company = "Garage Miller";
            contact.Name = "Ann Miller";
            contact.EmailAddress = "ann@example.org";
        });
        insert<FTPProfiles>([](FTPProfiles& profile) {
            profile.ProfileCode = 1;
            profile.Desc = "Web site";
            profile.Hostname = "ftp.example.org";
            profile.Port = 21;
            profile.Username = "ann";
        });
        std::ofstream(folder.file("holidays.csv")) << "HOL:HolidayDate,HOL:Desc\n25/12/2026,Christmas Day\n";
        std::ofstream(folder.file("contacts.csv")) << "CON:Company,CON:Name,CON:EmailAddress\n"
                                                      "Garage Miller,Ann Miller,ann@example.org\n";
    }

    // The action's and the recurrence's texts, as the alarm form stores them.
    static void describe(Alarms& alarm) {
        alarm.ActionDesc = ActionDescription(alarm.Action, alarm.FTPFgUpload);
        alarm.RecurrenceDesc = RecurrenceDescription(alarm.RecurType, alarm.RecurValue, {}, 0);
    }

    template <class Rec> void insert(const std::function<void(Rec&)>& shape) {
        auto& file = Access<Rec>();
        ASSERT_EQ(file.primeRecord(), store::Status::Ok);
        shape(file.record());
        ASSERT_EQ(file.insert(), store::Status::Ok) << Rec::layout().prefix();
    }

    void walk(const std::vector<SweptWindow>& windows) {
        // E-mail set up, so that the alarm form shows the e-mail action's layout instead of a reminder.
        const SettingsFile settings(folder.path());
        WriteFirstRunSettings(settings);
        settings.write(IntroScreenSection::Shown, 1); // Main opens without offering it
        settings.write(AdminPreferences::SmtpServer, "mail.example.org");
        settings.write(AdminPreferences::SmtpPort, 25);
        settings.write(AdminPreferences::SenderAddress, "ann@example.org");
        addRecords();
        std::vector<std::string> arguments{"--in-turn"};
        for (const SweptWindow& window : windows) {
            arguments.push_back(window.procedure);
        }
        ChildProcess& opener = startWindowOpener(arguments);
        for (const SweptWindow& listed : windows) {
            SweptWindow window = listed;
            const auto shown = waitForTitle(window);
            ASSERT_TRUE(shown) << window.procedure << " never showed \"" << window.title << "\"";
            ASSERT_TRUE(desktop.activate(*shown)) << window.title;
            expectSettled(*shown, safeName(window.procedure));
            const std::size_t found = findings_.size();
            check(window, *shown);
            for (const OpenedWindow& opened : window.opens) {
                checkOpened(window, opened);
            }
            if (window.closingButton.empty()) {
                close(*shown, window.title, window.closingQuestion, window.closingKeys, window.closingAnswer);
            } else {
                ASSERT_TRUE(click(window.title, window.closingButton)) << "no " << window.closingButton;
                checkAndAnswer(window.closingQuestion, window.closingAnswer);
            }
            ASSERT_TRUE(closed(*shown, window.title)) << "\"" << window.title << "\" stayed open";
            if (listed.title == kNoteTitle) {
                keyByProcedure(window, found);
            }
        }
        EXPECT_TRUE(endsCleanly(opener));
    }

    // The window's title once it shows (Main waits minimised on the taskbar, and shows once activated): a
    // pop-up note's is the minute it opened in, this one or the last.
    std::optional<WindowNumber> waitForTitle(SweptWindow& window) {
        if (window.title != kNoteTitle) {
            return desktop.waitForWindow(window.title, true);
        }
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (std::chrono::steady_clock::now() < until) {
            const core::DateTime now = core::now();
            for (const core::DateTime at : {now, core::addHundredths(now, -core::kHundredthsPerMinute)}) {
                const auto notes = desktop.windowsTitled(PopUpNoteCaption(at));
                if (!notes.empty()) {
                    window.title = PopUpNoteCaption(at);
                    return notes.front();
                }
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        return std::nullopt;
    }

    // A note's findings named after its procedure rather than after the minute it opened in, the same on
    // every run.
    void keyByProcedure(const SweptWindow& window, std::size_t from) {
        for (std::size_t i = from; i < findings_.size(); ++i) {
            std::string& key = findings_[i].key;
            if (key.starts_with(window.title + ": ")) {
                key = window.procedure + key.substr(window.title.size());
            }
        }
    }

    // The shown windows of that title; of a window without one, every shown window of the opener.
    std::vector<WindowNumber> windowsTitled(const std::string& title) const {
        return title.empty() ? desktop.windowsOfClass(kOpenerClass) : desktop.windowsTitled(title);
    }

    // Gone by its number: the next pop-up note may show under the same title.
    bool closed(WindowNumber shown, const std::string& title) const {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (std::chrono::steady_clock::now() < until) {
            const auto windows = windowsTitled(title);
            if (std::find(windows.begin(), windows.end(), shown) == windows.end()) {
                return true;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return false;
    }

    // The name the window's findings and picture go by: a message box without a caption is named by what it
    // says.
    static std::string nameOf(const OpenedWindow& opened) {
        return opened.title.empty() ? "\"" + opened.message + "\"" : opened.title;
    }

    // Clicks the button in the window, checks what it opens and closes that again.
    void checkOpened(const SweptWindow& window, const OpenedWindow& opened) {
        const auto before = windowsTitled(opened.title);
        ASSERT_TRUE(click(window.title, opened.button)) << "no " << opened.button << " in \"" << window.title << "\"";
        const auto shown =
            opened.title.empty()
                ? desktop.waitForWindowOfClass(kOpenerClass,
                                               [&before](WindowNumber shown) {
                                                   return std::find(before.begin(), before.end(), shown) ==
                                                          before.end();
                                               })
                : desktop.waitForWindow(opened.title);
        ASSERT_TRUE(shown) << opened.button << " of \"" << window.title << "\" never opened " << nameOf(opened);
        ASSERT_TRUE(desktop.activate(*shown)) << nameOf(opened);
        // A window opened again from the same one (a condition form, then for that condition) keeps both
        // pictures: "<name>", then "<name>-2".
        const std::string picture = safeName(window.procedure + "-" + nameOf(opened));
        const int opening = ++openings_[picture];
        expectSettled(*shown, opening == 1 ? picture : picture + "-" + std::to_string(opening));
        if (const auto after = settledLayout(folder.path(), opened.title)) {
            WindowLayout layout = *after->find(opened.title);
            ASSERT_TRUE(takeFrameFromTheDesktop(layout, desktop, *shown)) << nameOf(opened) << " was never framed";
            if (opened.title.empty()) {
                expectSays(layout, opened.message);
                layout.title = nameOf(opened);
            }
            for (Finding& finding : findingsOf(layout)) {
                findings_.push_back(std::move(finding));
            }
        }
        close(*shown, opened.title, opened.closingQuestion, opened.closingKeys);
        ASSERT_TRUE(closed(*shown, opened.title)) << nameOf(opened) << " stayed open";
        if (const auto owning = desktop.waitForWindow(window.title)) {
            ASSERT_TRUE(desktop.activate(*owning)) << window.title;
        }
    }

    // The message box's text, its lines joined and the places a long word may break left out.
    static void expectSays(const WindowLayout& box, const std::string& message) {
        const ShownControl* text = box.control("qt_msgbox_label");
        ASSERT_TRUE(text && !text->lines.empty()) << "a message box without a caption and without a text";
        std::string said = text->lines.front().text;
        for (const std::string breakable = "\u200B"; said.find(breakable) != std::string::npos;) {
            said.erase(said.find(breakable), breakable.size());
        }
        EXPECT_EQ(said, message) << "a message box without a caption said something else";
    }

    // Alt+F4 (or the window's own closing keys) as a user presses it. A window that shows a message box on
    // closing gets its answer.
    void close(WindowNumber shown, const std::string& title, const std::string& closingQuestion,
               const std::string& keys = "alt+F4", const std::string& answer = "alt+n") {
        ASSERT_TRUE(desktop.activate(shown)) << title;
        desktop.keys(keys);
        if (!closingQuestion.empty()) {
            checkAndAnswer(closingQuestion, answer);
        }
    }

    void checkAndAnswer(const std::string& title, const std::string& answer) {
        const auto question = desktop.waitForWindow(title);
        ASSERT_TRUE(question) << "no question \"" << title << "\"";
        expectDrawn(*question, safeName(title));
        const auto layout = requestLayout(folder.path());
        ASSERT_TRUE(layout);
        if (const WindowLayout* found = layout->find(title)) {
            WindowLayout asked = *found;
            ASSERT_TRUE(takeFrameFromTheDesktop(asked, desktop, *question)) << "\"" << title << "\" was never framed";
            for (Finding& finding : findingsOf(asked)) {
                findings_.push_back(std::move(finding));
            }
        }
        ASSERT_TRUE(desktop.activate(*question)) << title;
        desktop.keys(answer);
        ASSERT_TRUE(desktop.waitUntilGone(title));
    }

    void check(const SweptWindow& window, WindowNumber number) {
        const auto layout = settledLayout(folder.path(), window.title);
        ASSERT_TRUE(layout) << "the opener reported no layout for \"" << window.title << "\"";
        ASSERT_TRUE(layout->find(window.title)) << "no layout of \"" << window.title << "\"";
        WindowLayout shown = *layout->find(window.title);
        ASSERT_TRUE(takeFrameFromTheDesktop(shown, desktop, number)) << "\"" << window.title << "\" was never framed";
        for (Finding& finding : findingsOf(shown)) {
            findings_.push_back(std::move(finding));
        }
        for (const std::string& button : window.datePickerButtons) {
            checkDatePicker(window.title, button);
        }
        for (const std::string& state : window.states) {
            if (state.starts_with(kPickerState)) {
                checkDatePicker(window.title, state.substr(std::string_view(kPickerState).size()));
                continue;
            }
            ASSERT_TRUE(click(window.title, state)) << "no " << state << " in \"" << window.title << "\"";
            const auto after = settledLayout(folder.path(), window.title);
            ASSERT_TRUE(after) << "no layout of \"" << window.title << "\" after " << state;
            expectDrawn(number, window.procedure + "-" + safeName(state));
            WindowLayout changed = *after->find(window.title);
            ASSERT_TRUE(takeFrameFromTheDesktop(changed, desktop, number));
            for (Finding& finding : findingsOf(changed)) {
                findings_.push_back(std::move(finding));
            }
        }
    }

    // Clicks the control, or the tab "<sheet>#<n>", where the window shows it; double-clicks a list's row
    // "<list>@<n>", as the user opens it.
    bool click(const std::string& title, const std::string& state) {
        const auto at = pointToClick(folder.path(), title, state);
        if (at) {
            desktop.clickScreen(at->x(), at->y(), "1", state.find('@') == std::string::npos ? 1 : 2);
        }
        return at.has_value();
    }

    static std::string safeName(std::string name) {
        for (char& c : name) {
            if (c == '?' || c == ':' || c == '#' || c == ' ' || c == '*' || c == '"' || c == '/') {
                c = '_';
            }
        }
        return name;
    }

    void checkDatePicker(const std::string& title, const std::string& buttonName) {
        const auto button = revealedControl(folder.path(), title, buttonName);
        if (!button) {
            findings_.push_back({title + ": " + buttonName + " not shown", ""});
            return;
        }
        const QPoint middle = button->rect.center();
        desktop.clickScreen(middle.x(), middle.y(), "1");
        const auto picker = desktop.waitForWindow(kDatePickerTitle);
        ASSERT_TRUE(picker) << buttonName << " of \"" << title << "\" opened no date picker";
        expectSettled(*picker, safeName(title + buttonName) + "-picker");
        const auto layout = requestLayout(folder.path());
        ASSERT_TRUE(layout);
        if (const WindowLayout* found = layout->find(kDatePickerTitle)) {
            WindowLayout opened = *found;
            ASSERT_TRUE(takeFrameFromTheDesktop(opened, desktop, *picker)) << "the date picker was never framed";
            if (auto finding = besideFinding(opened, *button, title)) {
                findings_.push_back(std::move(*finding));
            }
            for (Finding& finding : findingsOf(opened)) {
                findings_.push_back(std::move(finding));
            }
        }
        ASSERT_TRUE(desktop.activate(*picker)) << kDatePickerTitle;
        desktop.keys("Escape");
        ASSERT_TRUE(desktop.waitUntilGone(kDatePickerTitle));
    }

    void reportFindings() {
        for (const Finding& finding : findings_) {
            if (const std::string* issue = openIssue(finding.key)) {
                std::cout << "open (" << *issue << "): " << finding.key << ": " << finding.detail << "\n";
            } else {
                ADD_FAILURE() << finding.key << ": " << finding.detail;
            }
        }
    }

    std::vector<Finding> findings_;
    std::map<std::string, int> openings_; // pictures of opened windows, by name: how many taken
};

TEST_F(WindowSweep, EveryWindowIsWholeAndReadable) {
    sweep(kWindows);
}

TEST_F(WindowSweep, EveryWindowIsWholeAndReadableInA14PointFont) {
    useApplicationFont(14);
    sweep(kWindows);
}

TEST_F(WindowSweep, EveryNoteWizardAndDialogIsWholeAndReadable) {
    sweep(kNotesWizardsAndDialogs);
}

TEST_F(WindowSweep, EveryNoteWizardAndDialogIsWholeAndReadableInA14PointFont) {
    useApplicationFont(14);
    sweep(kNotesWizardsAndDialogs);
}

} // namespace
} // namespace desktop_test
