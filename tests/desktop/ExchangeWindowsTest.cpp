// The export window and the holiday import wizard through the real renderer, driven by the keyboard (and the
// wizard's Help button by the mouse), and the files they write and read, and the manual's page, checked.
#include "data/Holidays.h"
#include "data/Dictionary.h"
#include "data/RecTypes.h"
#include "data/ThreadFileObjects.h"
#include "platform/framework/ProgramEnvironment.h"
#include "data/ZozodLog.h"
#include "platform/core/DayNumber.h"
#include "platform/store/DataFolder.h"
#include "platform/store/FileManager.h"
#include "tests/desktop/DesktopTest.h"
#include "tests/desktop/WindowLayout.h"

#include <fstream>
#include <optional>
#include <sstream>

namespace desktop_test {
namespace {

constexpr const char* kHolidayWizard = "Import Holidays";

class ExchangeWindowsTest : public DesktopTest {
protected:
    // Written before the program starts, through the program's own file objects (a log entry's recurrence
    // type is checked against the recurrence types).
    void addLogEntries() {
        const fw::ProgramEnvironment environment({.data = folder.path(), .windowState = folder.path()},
                                                 kThreadFileObjects);
        Access<RecTypes>().record() = RecTypes{0, "Once"};
        ASSERT_EQ(Access<RecTypes>().insert(), store::Status::Ok);
        for (const auto& [hour, desc] : {std::pair{9, "Morning, early"}, std::pair{14, "Afternoon"}}) {
            auto& log = Access<ZozodLog>();
            ASSERT_EQ(log.primeRecord(), store::Status::Ok);
            log.record().LogDate = core::makeDate(3, 3, 2025);
            log.record().LogTime = core::makeTime(hour, 0);
            log.record().ZozodNo = hour;
            log.record().LogDesc = desc;
            ASSERT_EQ(log.insert(), store::Status::Ok);
        }
    }

    std::vector<core::DayNumber> storedHolidays() const {
        std::vector<core::DayNumber> days;
        EXPECT_TRUE(store::setDataFolder(folder.path()));
        store::FileManager<Holidays> holidays(Holidays::layout());
        if (holidays.setOrder(Holidays::KeyDate) != store::Status::Ok)
            return days;
        while (holidays.next() == store::Status::Ok)
            days.push_back(holidays.record().HolidayDate);
        return days;
    }

    // Answers the holiday import's file dialog by keyboard with a file holding `lines` and gives the wizard
    // that then shows the keyboard; nothing when either window never showed or never took the keyboard.
    std::optional<WindowNumber> chooseHolidayFile(const std::string& lines) {
        const auto file = folder.file("holidays.csv");
        std::ofstream(file) << lines;
        const auto chooser = desktop.waitForWindow("Import File");
        if (!chooser)
            return std::nullopt;
        if (!desktop.activate(*chooser)) {
            ADD_FAILURE() << "Import File never got the keyboard";
            return std::nullopt;
        }
        desktop.type(file.string());
        desktop.keys("Return");
        const auto wizard = desktop.waitForWindow(kHolidayWizard);
        if (wizard && !desktop.activate(*wizard)) {
            ADD_FAILURE() << kHolidayWizard << " never got the keyboard";
            return std::nullopt;
        }
        return wizard;
    }

    static std::string fileText(const std::filesystem::path& file) {
        std::ifstream in(file, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
};

TEST_F(ExchangeWindowsTest, TheLogExportedToFixedCsvByKeyboard) {
    addLogEntries();
    ChildProcess& opener = startWindowOpener({"ExportLogWindow"});
    const auto window = desktop.waitForWindow("Export Zozod Log");
    ASSERT_TRUE(window) << "the export window never showed";
    ASSERT_TRUE(desktop.activate(*window)) << "Export Zozod Log";
    // The first radio has the focus: Down picks "Fixed Format CSV", which opens the file name to typing.
    desktop.keys("Down");
    desktop.keys("Tab");
    const auto file = folder.file("log export.csv");
    desktop.type(file.string());
    expectDrawn(*window, "export-window");
    desktop.keys("alt+o");
    EXPECT_TRUE(desktop.waitUntilGone("Export Zozod Log"));
    EXPECT_TRUE(endsCleanly(opener));
    const std::string text = fileText(file);
    EXPECT_NE(text.find("LogDate,LogTime,LogDesc,ZozodNo,ActionCode,ActionDescription,ZozodNote,Recurrence\r\n"),
              std::string::npos)
        << text;
    const auto afternoon = text.find("Afternoon");
    const auto morning = text.find("\"Morning, early\"");
    EXPECT_NE(afternoon, std::string::npos) << text;
    EXPECT_NE(morning, std::string::npos) << text;
    EXPECT_LT(afternoon, morning) << "newest first";
}

TEST_F(ExchangeWindowsTest, HolidaysImportedByKeyboard) {
    ChildProcess& opener = startWindowOpener({"ImportHolidays"});
    const auto wizard =
        chooseHolidayFile("HOL:HolidayDate,HOL:Desc\n25/12/2025,Christmas Day\n01/01/2026,New Year\n");
    ASSERT_TRUE(wizard) << "the file dialog or the wizard never showed";
    // "A&uto" and "&Unassign" share Alt+U, so it only reaches Auto, and Space presses it: both targets
    // come from the header line, which is then stripped.
    desktop.keys("alt+u");
    desktop.keys("space");
    desktop.keys("alt+p"); // the date's picture, Field_1 being highlighted
    const auto picture = desktop.waitForWindow("Enter Picture...");
    ASSERT_TRUE(picture) << "the picture window never showed";
    ASSERT_TRUE(desktop.activate(*picture)) << "Enter Picture...";
    // Modal over the wizard on the wizard's own thread: drawn as soon as it shows, not only once moved.
    expectDrawn(*picture, "enter-picture");
    desktop.keys("ctrl+a");
    desktop.type("@D6");
    desktop.keys("alt+o");
    ASSERT_TRUE(desktop.waitUntilGone("Enter Picture..."));
    ASSERT_TRUE(desktop.activate(*wizard)) << kHolidayWizard;
    expectDrawn(*wizard, "import-wizard");
    desktop.keys("alt+o");
    const auto summary = desktop.waitForWindow("Import Summary");
    ASSERT_TRUE(summary) << "no summary was shown";
    ASSERT_TRUE(desktop.activate(*summary)) << "Import Summary";
    expectDrawn(*summary, "import-summary");
    desktop.keys("Return");
    EXPECT_TRUE(endsCleanly(opener));
    EXPECT_EQ(storedHolidays(),
              (std::vector<core::DayNumber>{core::makeDate(12, 25, 2025), core::makeDate(1, 1, 2026)}));
}

// F1 and the Help button, pressed with the keyboard and the mouse, ask the desktop's opener for the wizard's
// own page of the manual.
TEST_F(ExchangeWindowsTest, F1AndTheHelpButtonOfTheHolidayImportOpenItsPageOfTheManual) {
    ChildProcess& opener = startWindowOpener({"ImportHolidays"});
    const auto wizard = chooseHolidayFile("25/12/2025,Christmas Day\n");
    ASSERT_TRUE(wizard) << "the file dialog or the wizard never showed";
    expectDrawn(*wizard, "wizard");

    desktop.keys("F1");
    const std::vector<std::string> byKey = openedOnTheDesktop(1);
    ASSERT_EQ(byKey.size(), 1u) << "F1 opened nothing";
    const std::filesystem::path page = byKey.front();
    EXPECT_EQ(page.filename(), "import-holidays.html");
    EXPECT_TRUE(std::filesystem::is_regular_file(page)) << page;

    const auto layout = requestLayout(folder.path());
    ASSERT_TRUE(layout) << "the opener did not report its windows";
    const WindowLayout* shown = layout->find(kHolidayWizard);
    ASSERT_TRUE(shown);
    const ShownControl* help = shown->control("?HELPBUTTON");
    ASSERT_TRUE(help) << "the wizard has no Help button";
    desktop.clickScreen(help->rect.center().x(), help->rect.center().y(), "1");
    EXPECT_EQ(openedOnTheDesktop(2), (std::vector<std::string>{page.string(), page.string()}));

    ASSERT_TRUE(desktop.activate(*wizard)) << kHolidayWizard;
    desktop.keys("alt+c");
    EXPECT_TRUE(desktop.waitUntilGone(kHolidayWizard));
    EXPECT_TRUE(endsCleanly(opener));
}

} // namespace
} // namespace desktop_test
