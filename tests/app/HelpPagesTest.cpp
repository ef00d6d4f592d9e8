// Which page of the manual F1 and the Help button of each window open, and a page in the manual beside the
// program for every help topic the window code names, reached from the manual's contents.
#include "data/Alarms.h"
#include "data/ThreadFileObjects.h"
#include "exchange/ImportWizard.h"
#include "exchange/OwnFormatExports.h"
#include "platform/os/testing/FakeOsServices.h"
#include "tests/support/ProgramTest.h"
#include "tests/support/RecordedHelp.h"
#include "tests/support/StoredAlarms.h"
#include "ui/main/DisplayZozod.h"
#include "ui/main/EnterSnoozePeriod.h"
#include "ui/main/ManualOnTheDesktop.h"
#include "ui/main/RewriteRecTypes.h"
#include "ui/settings/Preferences.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <regex>
#include <set>
#include <sstream>
#include <string>

namespace {

// One window to open and the help expected of it. The procedure's name is also what the driver
// finds the window by.
struct HelpedWindow {
    const char* procedure;
    std::function<void()> open; // on a runtime thread of its own
    const char* page;           // nullptr: the window has no help
    // May be true only together with a page, because the test expects that page a second time for
    // the button.
    bool helpButton = false;
};

// A file that cannot be opened gives an empty text and no error, which is why the contents test
// checks for empty text first.
std::string fileText(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The topics named as `helpTopic = "..."` in the window code of every floor that has windows.
std::set<std::string> topicsNamedInTheSources() {
    // Group 1 is the text between the quotes: helpTopic = "abc" gives abc. Only a literal on the
    // right-hand side matches, so a topic assigned from a constant or a variable would not be
    // found.
    static const std::regex named("helpTopic\\s*=\\s*\"([^\"]+)\"");
    std::set<std::string> topics;
    for (const char* floor : {"platform/framework", "reports", "exchange", "ui"}) {
        // The iterator throws when a folder does not exist, so a renamed floor fails the test
        // instead of quietly dropping its topics.
        for (const auto& entry : std::filesystem::recursive_directory_iterator(
                 std::filesystem::path(BELLTIDE_SOURCE_DIR) / floor)) {
            if (entry.path().extension() != ".cpp" && entry.path().extension() != ".h")
                continue;
            // Kept in a variable because the regex iterator and its matches point into the string
            // while the loop runs.
            const std::string text = fileText(entry.path());
            for (std::sregex_iterator it(text.begin(), text.end(), named), end; it != end; ++it)
                topics.insert((*it)[1]);
        }
    }
    return topics;
}

class HelpPagesTest : public testing_support::ProgramTest {
protected:
    HelpPagesTest() : ProgramTest(kThreadFileObjects) {}

    // The manual as the build lays it out beside the program.
    static std::filesystem::path installedManual() {
        return std::filesystem::path(BELLTIDE_PROGRAM).parent_path() / kManualFolderName;
    }

    // Each call writes the two import files again and builds a new list. The file paths are
    // captured by value, since they are locals that are gone when a window opens, whereas zozodNo
    // is read through this at that moment.
    std::vector<HelpedWindow> windows() {
        const auto holidays = folder.file("holidays.csv");
        const auto contacts = folder.file("contacts.csv");
        // The unnamed stream is closed at the end of the statement, so the line is in the file
        // before any import reads it.
        std::ofstream(holidays) << "25/12/2025,Christmas Day\n";
        std::ofstream(contacts) << "Acme,Ann\n";
        return {
            {"Preferences",
             [this] {
                 Preferences({.runner = {processes, [](const UserMessage&) {}}, .utilityProgram = "/none"});
             },
             "setting-your-preferences.html"},
            {"DisplayZozod", [this] { DisplayZozod(zozodNo); }, "pop-up-note.html"},
            {"EnterSnoozePeriod", [this] { EnterSnoozePeriod(zozodNo); }, "pop-up-note.html"},
            {"ImportHolidays",
             [this, holidays] {
                 // The answer is queued before the procedure runs, so that its question for a file
                 // finds it waiting.
                 driver.answerNext(rt::FileAnswer{{holidays.string()}});
                 ImportHolidays();
             },
             "import-holidays.html", true},
            {"ImportContacts",
             [this, contacts] {
                 driver.answerNext(rt::FileAnswer{{contacts.string()}});
                 ImportContacts();
             },
             nullptr},
            {"ExportAlarmsToCSVOwnFormat", ExportAlarmsToCSVOwnFormat, "export-alarms-own-format.html"},
            {"ExportLogToCSVOwnFormat", ExportLogToCSVOwnFormat, "export-zozodlog-own-format.html"},
            {"ExportZozodRTFToCSVOwnFormat", ExportZozodRTFToCSVOwnFormat, "export-zozodrtf-own-format.html"},
            {"ExportBackupToCSVOwnFormat", ExportBackupToCSVOwnFormat, "export-backup-own-format.html"},
            {"ExportFtpProfilesToCsvOwnFormat", ExportFtpProfilesToCsvOwnFormat,
             "export-ftpprofiles-ownformat.html"},
            {"ExportToDoListToCSVOwnFormat", ExportToDoListToCSVOwnFormat, "export-todolist-own-format.html"},
            {"ExportFtpdataToCSVOwnFormat", ExportFtpdataToCSVOwnFormat, nullptr},
            {"ExportContacts", ExportContacts, nullptr},
        };
    }

    // The alarm whose note and snooze window are opened.
    void addAlarm() {
        RewriteRecTypes(); // an alarm's value check looks its recurrence type up there
        zozodNo = std::to_string(testing_support::addAlarmAt(core::now()));
    }

    // Empty until addAlarm has run, which therefore has to come before the pop-up note or the
    // snooze window is opened. The contents test opens no window and does without it.
    std::string zozodNo;

    os::testing::FakeProcessStarter processes;
    testing_support::RecordedHelp help;
};

// The windows are opened one after another, each on its own thread, and each thread must have
// ended before the next window is opened.
TEST_F(HelpPagesTest, F1AndTheHelpButtonOpenEachWindowsOwnPage) {
    addAlarm();
    for (const HelpedWindow& helped : windows()) {
        SCOPED_TRACE(helped.procedure);
        const auto thread = driver.start(helped.open);
        auto window = driver.window(helped.procedure);
        ASSERT_TRUE(window);
        // The result tells whether the window took the key, so a window without help must leave F1
        // alone.
        EXPECT_EQ(window.pressKey("F1"), helped.page != nullptr);
        std::vector<std::filesystem::path> expected;
        if (helped.page)
            expected.push_back(help.manual / helped.page);
        // The button opens the same page once more: for ImportHolidays the expected list holds
        // import-holidays.html twice, first for F1 and then for the button.
        if (helped.helpButton) {
            window.press("?HELPBUTTON");
            expected.push_back(help.manual / helped.page);
        }
        // The whole list is compared, so a page opened twice by one press, or any page from a
        // window without help, fails. It has to hold the pages of this window only, as expected
        // starts empty on each turn.
        EXPECT_EQ(help.takePages(), expected);
        // The box is closed first, because the thread can end only when the window's procedure
        // returns.
        window.closeBox();
        EXPECT_TRUE(driver.waitEnded(thread));
    }
}

// Three sources are held against each other: the topics found in the code, the pages listed by
// hand in windows(), and the files and links of the installed manual.
TEST_F(HelpPagesTest, TheManualHasAPageForEveryTopicAWindowNamesReachedFromItsContents) {
    const std::set<std::string> topics = topicsNamedInTheSources();
    // The contents page goes in from the start, so its file is checked like the others.
    std::set<std::string> pages{fw::helpPageName(fw::kHelpContents)};
    for (const std::string& topic : topics)
        pages.insert(fw::helpPageName(topic));
    // This guards the search itself: if the pattern or the list of folders missed a window's
    // topic, its page would be missing from the set and would go unchecked below.
    for (const HelpedWindow& helped : windows())
        if (helped.page)
            EXPECT_TRUE(pages.contains(helped.page))
                << helped.procedure << ": its topic was not found in the code";
    const std::string contents = fileText(installedManual() / fw::helpPageName(fw::kHelpContents));
    ASSERT_FALSE(contents.empty()) << "no contents page beside the program";
    for (const std::string& page : pages) {
        EXPECT_TRUE(std::filesystem::is_regular_file(installedManual() / page)) << page;
        // The contents page need not link to itself. The quotes on both sides make the name match
        // exactly, so a link to a longer file name does not count.
        if (page != fw::helpPageName(fw::kHelpContents))
            EXPECT_NE(contents.find("href=\"" + page + "\""), std::string::npos)
                << page << " not in the contents";
    }
}

} // namespace
