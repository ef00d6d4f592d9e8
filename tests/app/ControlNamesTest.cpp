// Every control name the program's window code uses (its handlers, its bindings, the framework's names
// for list and form buttons) is a control of the window it is used in: a misspelt name is found here,
// not by a user whose field was blanked.
#include "data/ThreadFileObjects.h"
#include "exchange/EnterPicture.h"
#include "exchange/ExportLogWindow.h"
#include "exchange/OwnFormatExports.h"
#include "platform/framework/FormTitle.h"
#include "platform/framework/ReportPreview.h"
#include "platform/os/testing/FakeOsServices.h"
#include "reports/PrintLogWindow.h"
#include "tests/support/ProgramTest.h"
#include "ui/alarms/UpdateAlarms.h"
#include "ui/lists/BrowseToDoCategories.h"
#include "ui/lists/UpdateToDoCats.h"
#include "ui/main/About.h"
#include "ui/main/CreateQuickZozod.h"
#include "ui/main/ShowCalendar.h"
#include "ui/main/SnoozeAllAlarms.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The quoted names beginning with "?" in a source file, comments left out.
std::set<std::string> controlNamesIn(const std::string& relativePath) {
    // A file that cannot be opened is reported but does not stop the test: the loop reads nothing
    // and the caller gets an empty set, which it reports as well.
    std::ifstream in(std::string(BELLTIDE_SOURCE_DIR) + "/" + relativePath);
    EXPECT_TRUE(in) << relativePath;
    std::set<std::string> names;
    // Matches a quoted text whose first character is a question mark and captures it without the
    // quotes: "?OK" in quotes yields ?OK, while a quoted OK is passed over. Static, so the pattern
    // is compiled once for all files.
    static const std::regex quoted("\"(\\?[^\"]+)\"");
    std::string line;
    while (std::getline(in, line)) {
        // Cuts the line before the search, so a name mentioned only in a remark is not demanded of
        // the window.
        const auto comment = line.find("//");
        if (comment != std::string::npos)
            line.erase(comment);
        for (std::sregex_iterator it(line.begin(), line.end(), quoted), end; it != end; ++it)
            names.insert((*it)[1]);
    }
    return names;
}

// One row of the test: the name the driver finds the window by, the call that opens it, and the
// source files whose control names must all exist in it.
struct ProgramWindow {
    const char* procedure;
    std::function<void()> open; // on a runtime thread of its own
    std::vector<std::string> sources;
};

// Runs the windows on the program's test base with the thread file objects. The shell opener is a
// fake handed to the About window, and as a member it outlives the thread that uses it.
class ControlNamesTest : public testing_support::ProgramTest {
protected:
    ControlNamesTest() : ProgramTest(kThreadFileObjects) {}
    os::testing::FakeShellOpener shell;
};

// Opens each window for real, collects the names of its controls and compares them with the names
// quoted in its sources. The check goes one way: a control that no source mentions is no failure.
TEST_F(ControlNamesTest, EveryNameTheWindowCodeUsesIsAControlOfItsWindow) {
    // A source shared by several windows is listed under each of them, as SnoozeFields.cpp is for
    // two, and its names must then exist in every one. A new window needs a row here to be
    // covered.
    const std::vector<ProgramWindow> windows{
        {"BrowseToDoCategories",
         BrowseToDoCategories,
         {"ui/lists/BrowseToDoCategories.cpp", "platform/framework/BrowseListBase.h"}},
        {"UpdateToDoCats",
         [] { (void)UpdateToDoCats(fw::Request::Insert); },
         {"ui/lists/UpdateToDoCats.cpp", "platform/framework/FormTitle.h"}},
        {"PrintLogWindow", PrintLogWindow, {"reports/PrintLogWindow.cpp"}},
        {"ReportPreview",
         [] {
             // A single blank page and no outputs are enough, as just the controls are looked at.
             const std::vector<std::unique_ptr<fw::ReportOutput>> noOutputs;
             fw::ReportPreview(std::make_shared<fw::PageList>(std::vector{fw::Page{}}), noOutputs, "Names");
         },
         {"platform/framework/ReportPreview.cpp"}},
        {"EnterPicture", [] { (void)EnterPicture("@s20"); }, {"exchange/EnterPicture.cpp"}},
        {"CreateQuickZozod", CreateQuickZozod, {"ui/main/CreateQuickZozod.cpp", "ui/main/SnoozeFields.cpp"}},
        {"SnoozeAllAlarms", SnoozeAllAlarms, {"ui/main/SnoozeAllAlarms.cpp", "ui/main/SnoozeFields.cpp"}},
        {"ShowCalendar", ShowCalendar, {"ui/main/ShowCalendar.cpp"}},
        {"About", [this] { About(shell); }, {"ui/main/About.cpp"}},
        {"UpdateAlarms",
         [] {
             Alarms alarm;
             (void)UpdateAlarms(fw::Request::Insert, alarm);
         },
         {"ui/alarms/AlarmForm.cpp", "ui/alarms/AlarmFormLayouts.cpp", "ui/alarms/AlarmFormConfirm.cpp",
          "ui/alarms/AlarmFormLookups.cpp"}},
        {"ExportLogWindow", ExportLogWindow, {"exchange/ExportLogWindow.cpp"}},
        {"ExportContacts", ExportContacts, {"exchange/ExportFieldChooser.cpp"}},
    };
    for (const ProgramWindow& program : windows) {
        // Adds the window's name to any failure below, which the loop would otherwise leave
        // unclear.
        SCOPED_TRACE(program.procedure);
        const auto thread = driver.start(program.open);
        auto window = driver.window(program.procedure);
        // Ends the whole test, unlike the EXPECT checks, because the code below needs the window's
        // state.
        ASSERT_TRUE(window);
        std::set<std::string> controls;
        for (const rt::Control& control : window.state().controls)
            controls.insert(control.useName);
        for (const std::string& source : program.sources) {
            const std::set<std::string> used = controlNamesIn(source);
            // Without this, a source that yields no names would pass with nothing compared.
            EXPECT_FALSE(used.empty()) << source;
            for (const std::string& name : used)
                EXPECT_TRUE(controls.contains(name)) << name << " in " << source;
        }
        // Each window is closed and its thread awaited before the next one opens, so no two rows
        // overlap.
        window.closeBox();
        EXPECT_TRUE(driver.waitEnded(thread));
    }
}

} // namespace
