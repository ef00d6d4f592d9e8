// The window sweep: every window of the program opened in turn through the real renderer and checked on the
// screen as the user sees it: whole on the screen, every control inside it and over no other, no text cut
// short, a date picker beside the button that opened it. Pictures of each window are kept.
//
// A fault still open is listed in kOpenFaults with the words of its issue; it is reported, not failed. Any
// other finding fails the sweep, and so does a window that never shows.
#include "settings/LoadSettings.h"
#include "tests/desktop/DesktopTest.h"
#include "tests/desktop/WindowLayout.h"

#include <QPoint>

#include <fstream>
#include <iostream>
#include <algorithm>

namespace desktop_test {
namespace {

constexpr const char* kDatePickerTitle = "DZ - Select Date";

struct SweptWindow {
    std::string procedure; // in the window opener's table
    std::string title;
    std::vector<std::string> datePickerButtons{}; // each opens a date picker, beside itself
    // Controls clicked in turn, the window checked again after each: a button, a radio, or a sheet's tab as
    // "<sheet>#<tab number from 1>".
    std::vector<std::string> states{};
    std::string closingQuestion{}; // the title of a message box that closing it asks, answered No
};

std::vector<std::string> tabsOf(const std::string& sheet, int count) {
    std::vector<std::string> tabs;
    for (int tab = 2; tab <= count; ++tab) {
        tabs.push_back(sheet + "#" + std::to_string(tab));
    }
    return tabs;
}

// The alarm form's advanced page, in each action's layout.
std::vector<std::string> alarmFormStates() {
    std::vector<std::string> states{"?ADVBUTTON"};
    for (int action = 0; action <= 12; ++action) {
        states.push_back("?ALM:ACTION:RADIO" + std::to_string(action));
    }
    return states;
}

const std::vector<SweptWindow> kWindows{
    {"About", "About"},
    {"BrowseContacts", "Contacts"},
    {"BrowseFTPProfiles", "FTP Profiles"},
    {"BrowseHolidays", "Browse Holidays"},
    {"BrowseLog", "Browse the ZozodLog File"},
    {"BrowseToDoCategories", "To Do Categories"},
    {"BrowseToDoList", "To Do List"},
    {"DisplayLogEntry", "Display Log Entry"},
    {"ExportLogWindow", "Export Zozod Log"},
    {"PrintAlarms", "Print Alarms", {"?G_CALBUTTON", "?G_CALBUTTON:2"}},
    {"PrintLogWindow", "Print Log"},
    {"PrintToDoList", "Print To Do List"},
    {"ShowCalendar", "Dalmo Zozod Vanta"},
    {"IntroScreen", "Introduction To Dalmo Zozod Vanta", {}, {}, "Import Old Alarms?"},
    {"Preferences", "Preferences", {}, tabsOf("?Sheet", 7)},
    {"UpdateAlarms", "Add New Zozod", {"?G_CALBUTTON:2"}, alarmFormStates()},
    {"UpdateHolidays", "Record Will Be Added", {"?G_CALBUTTON"}},
    {"UpdateToDoItems", "Dalmo Zozod To Do List - Add", {"?G_CALBUTTON"}},
    {"CreateQuickZozod", "Quick Zozod", {}, {"?SNOOZEMETHOD:Radio2"}},
    {"SnoozeAllAlarms", "Snooze All Alarms", {}, {"?SNOOZEMETHOD:Radio2"}},
};

// Faults the sweep finds that are still open: the issue that names them, and what the sweep finds of them.
struct OpenFaults {
    std::string issue;
    std::vector<std::string> findings;
};

const std::vector<OpenFaults> kOpenFaults{
    {"issue 37: clipped texts: the to-do list's \"Time Due\", \"Complete\", \"Priority\"",
     {
         "To Do List: ?BROWSE:1 clips \"Complete\"",
         "To Do List: ?BROWSE:1 clips \"Priority\"",
     }},
    {"issue 37: found by the sweep: drop-list entries wider than their list",
     {
         "Add New Zozod: ?ALM:BACKUPTYPE clips \"Compress Second Tree Level\"",
         "Add New Zozod: ?ALM:FTPFGSOURCEACTIONAFTERTRANSFER clips \"Append DateTime To File Extension\"",
         "Add New Zozod: ?ALM:FTPFGSOURCEACTIONAFTERTRANSFER clips \"Append String To File Extension\"",
         "Add New Zozod: ?ALM:WATCHFILECONDITION clips \"Date/Time stamp NOT changed\"",
         "Add New Zozod: ?ALM:WATCHFILECONDITION clips \"Date/Time stamp changed\"",
         "Add New Zozod: ?ALM:WATCHFILECONDITION clips \"File size greater than X k\"",
         "Add New Zozod: ?REC:RECDESC clips \"Months At End Of The Month\"",
         "Add New Zozod: ?REC:RECDESC clips \"Months On 1st Bus Day On Or After Day\"",
         "Add New Zozod: ?REC:RECDESC clips \"Months On 1st Selected Day\"",
         "Add New Zozod: ?REC:RECDESC clips \"Months On 2nd Selected Day\"",
         "Add New Zozod: ?REC:RECDESC clips \"Months On 3rd Selected Day\"",
         "Add New Zozod: ?REC:RECDESC clips \"Months On 4th Selected Day\"",
         "Add New Zozod: ?REC:RECDESC clips \"Months On First Business Day\"",
         "Add New Zozod: ?REC:RECDESC clips \"Months On Last Business Day\"",
         "Add New Zozod: ?REC:RECDESC clips \"Months On Last Selected Day\"",
         "Add New Zozod: ?REC:RECDESC:2 clips \"Months At End Of The Month\"",
         "Add New Zozod: ?REC:RECDESC:2 clips \"Months On 1st Bus Day On Or After Day\"",
         "Add New Zozod: ?REC:RECDESC:2 clips \"Months On 1st Selected Day\"",
         "Add New Zozod: ?REC:RECDESC:2 clips \"Months On 2nd Selected Day\"",
         "Add New Zozod: ?REC:RECDESC:2 clips \"Months On 3rd Selected Day\"",
         "Add New Zozod: ?REC:RECDESC:2 clips \"Months On 4th Selected Day\"",
         "Add New Zozod: ?REC:RECDESC:2 clips \"Months On First Business Day\"",
         "Add New Zozod: ?REC:RECDESC:2 clips \"Months On Last Business Day\"",
         "Add New Zozod: ?REC:RECDESC:2 clips \"Months On Last Selected Day\"",
     }},
    {"issue 37: found by the sweep: the alarm form's radios stand closer than they are high",
     {
         "Add New Zozod: ?ALM:ACTION:RADIO0 overlaps ?ALM:ACTION:RADIO1",
         "Add New Zozod: ?ALM:ACTION:RADIO1 overlaps ?ALM:ACTION:RADIO2",
         "Add New Zozod: ?ALM:ACTION:RADIO10 overlaps ?ALM:ACTION:RADIO9",
         "Add New Zozod: ?ALM:ACTION:RADIO11 overlaps ?ALM:ACTION:RADIO12",
         "Add New Zozod: ?ALM:ACTION:RADIO11 overlaps ?ALM:ACTION:RADIO7",
         "Add New Zozod: ?ALM:ACTION:RADIO2 overlaps ?ALM:ACTION:RADIO3",
         "Add New Zozod: ?ALM:ACTION:RADIO3 overlaps ?ALM:ACTION:RADIO4",
         "Add New Zozod: ?ALM:ACTION:RADIO5 overlaps ?ALM:ACTION:RADIO6",
         "Add New Zozod: ?ALM:ACTION:RADIO6 overlaps ?ALM:ACTION:RADIO8",
         "Add New Zozod: ?ALM:ACTION:RADIO8 overlaps ?ALM:ACTION:RADIO9",
         "Add New Zozod: ?ALM:FTPFGUPLOAD:RADIO1 overlaps ?ALM:FTPFGUPLOAD:RADIO2",
     }},
    {"issue 37: found by the sweep: texts and controls past their column or page",
     {
         "Add New Zozod: ?ALM:DAYSOFWEEK_3:2 clips \"We\"",
         "Add New Zozod: ?SHEET1 cut off",
         "Browse the ZozodLog File: ?BROWSE:1 clips \"Working Directory / Email Address\"",
     }},
};

const std::string* openIssue(const std::string& finding) {
    for (const OpenFaults& open : kOpenFaults) {
        if (std::find(open.findings.begin(), open.findings.end(), finding) != open.findings.end()) {
            return &open.issue;
        }
    }
    return nullptr;
}

class WindowSweep : public DesktopTest {
protected:
    void useApplicationFont(int points) {
        std::ofstream(folder.path() / "dalmowin.ini")
            << "[AnyFont]\nFontName=DejaVu Sans\nFontSize=" << points << "\n";
    }

    // Opens each window in turn, checks it and closes it again; then fails on each finding not known.
    void sweep(const std::vector<SweptWindow>& windows) {
        walk(windows);
        reportFindings();
    }

private:
    void walk(const std::vector<SweptWindow>& windows) {
        // E-mail set up, so that the alarm form shows the e-mail action's layout instead of a reminder.
        const SettingsFile settings(folder.path());
        WriteFirstRunSettings(settings);
        settings.write(AdminPreferences::SmtpServer, "mail.example.org");
        settings.write(AdminPreferences::SmtpPort, 25);
        settings.write(AdminPreferences::SenderAddress, "ann@example.org");
        std::vector<std::string> arguments{"--in-turn"};
        for (const SweptWindow& window : windows) {
            arguments.push_back(window.procedure);
        }
        ChildProcess& opener = startWindowOpener(arguments);
        for (const SweptWindow& window : windows) {
            const auto shown = desktop.waitForWindow(window.title);
            ASSERT_TRUE(shown) << window.procedure << " never showed \"" << window.title << "\"";
            desktop.activate(*shown);
            expectSettled(*shown, window.procedure);
            check(window);
            close(*shown, window);
            if (!window.closingQuestion.empty()) {
                answerNo(window.closingQuestion);
            }
            ASSERT_TRUE(desktop.waitUntilGone(window.title)) << "\"" << window.title << "\" stayed open";
        }
        EXPECT_TRUE(endsCleanly(opener));
    }

    // Alt+F4 as a user presses it, and once more when it reached nobody: once, on a loaded machine, the first
    // press after the window showed closed nothing. A window that asks a question on closing is left to it.
    void close(WindowNumber shown, const SweptWindow& window) {
        desktop.activate(shown);
        desktop.keys("alt+F4");
        if (window.closingQuestion.empty() && !desktop.waitUntilGone(window.title, std::chrono::seconds(5))) {
            desktop.activate(shown);
            desktop.keys("alt+F4");
        }
    }

    void answerNo(const std::string& title) {
        const auto question = desktop.waitForWindow(title);
        ASSERT_TRUE(question) << "no question \"" << title << "\"";
        expectDrawn(*question, safeName(title));
        const auto layout = requestLayout(folder.path());
        ASSERT_TRUE(layout);
        if (const WindowLayout* asked = layout->find(title)) {
            for (Finding& finding : layoutFindings(*asked)) {
                findings_.push_back(std::move(finding));
            }
        }
        desktop.activate(*question);
        desktop.keys("alt+n");
        ASSERT_TRUE(desktop.waitUntilGone(title));
    }

    void check(const SweptWindow& window) {
        const auto layout = settledLayout(window.title);
        ASSERT_TRUE(layout) << "the opener reported no layout for \"" << window.title << "\"";
        const WindowLayout* shown = layout->find(window.title);
        ASSERT_TRUE(shown) << "no layout of \"" << window.title << "\"";
        for (Finding& finding : layoutFindings(*shown)) {
            findings_.push_back(std::move(finding));
        }
        for (const std::string& button : window.datePickerButtons) {
            checkDatePicker(window.title, button);
        }
        for (const std::string& state : window.states) {
            ASSERT_TRUE(click(window.title, state)) << "no " << state << " in \"" << window.title << "\"";
            const auto after = settledLayout(window.title);
            ASSERT_TRUE(after) << "no layout of \"" << window.title << "\" after " << state;
            const auto windowNumber = desktop.waitForWindow(window.title);
            ASSERT_TRUE(windowNumber);
            expectDrawn(*windowNumber, window.procedure + "-" + safeName(state));
            for (Finding& finding : layoutFindings(*after->find(window.title))) {
                findings_.push_back(std::move(finding));
            }
        }
    }

    // The control as the window shows it once scrolled into view; nothing when the window has none.
    std::optional<ShownControl> revealed(const std::string& title, const std::string& name) {
        const auto layout = requestLayout(folder.path(), name);
        const WindowLayout* window = layout ? layout->find(title) : nullptr;
        const ShownControl* control = window ? window->control(name) : nullptr;
        return control ? std::optional<ShownControl>(*control) : std::nullopt;
    }

    // Clicks the control, or the tab "<sheet>#<n>", where the window shows it.
    bool click(const std::string& title, const std::string& state) {
        const auto hash = state.find('#');
        const auto control = revealed(title, state.substr(0, hash));
        if (!control) {
            return false;
        }
        QPoint at = control->rect.center();
        if (hash != std::string::npos) {
            const std::size_t tab = std::stoul(state.substr(hash + 1));
            if (tab < 1 || tab > control->tabs.size()) {
                return false;
            }
            at = control->tabs[tab - 1].center();
        } else if (control->kind == "radio" || control->kind == "check") {
            at = QPoint(control->rect.left() + 6, control->rect.center().y()); // on its indicator
        }
        desktop.clickScreen(at.x(), at.y(), "1");
        return true;
    }

    // The layout once two reports in a row agree: the window's thread has answered the click.
    std::optional<ShownWindows> settledLayout(const std::string& title) {
        constexpr int kAttempts = 50;
        std::optional<ShownWindows> last = requestLayout(folder.path());
        for (int attempt = 0; attempt < kAttempts && last; ++attempt) {
            auto next = requestLayout(folder.path());
            if (next && last->find(title) && next->find(title) && sameLayout(*last->find(title), *next->find(title))) {
                return next;
            }
            last = std::move(next);
        }
        return std::nullopt;
    }

    static bool sameLayout(const WindowLayout& a, const WindowLayout& b) {
        if (a.frame != b.frame || a.controls.size() != b.controls.size()) {
            return false;
        }
        for (std::size_t i = 0; i < a.controls.size(); ++i) {
            if (a.controls[i].name != b.controls[i].name || a.controls[i].rect != b.controls[i].rect) {
                return false;
            }
        }
        return true;
    }

    static std::string safeName(std::string name) {
        for (char& c : name) {
            if (c == '?' || c == ':' || c == '#' || c == ' ') {
                c = '_';
            }
        }
        return name;
    }

    void checkDatePicker(const std::string& title, const std::string& buttonName) {
        const auto button = revealed(title, buttonName);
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
        if (const WindowLayout* opened = layout->find(kDatePickerTitle)) {
            if (auto finding = besideFinding(*opened, *button, title)) {
                findings_.push_back(std::move(*finding));
            }
            for (Finding& finding : layoutFindings(*opened)) {
                findings_.push_back(std::move(finding));
            }
        }
        desktop.activate(*picker);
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
};

TEST_F(WindowSweep, EveryWindowIsWholeAndReadable) {
    sweep(kWindows);
}

TEST_F(WindowSweep, EveryWindowIsWholeAndReadableInA14PointFont) {
    useApplicationFont(14);
    sweep(kWindows);
}

} // namespace
} // namespace desktop_test
