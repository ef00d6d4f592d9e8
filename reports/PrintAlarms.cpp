/*
 * Gathers the criteria for the outstanding-alarms report and runs it. init() ticks every action
 * and sets a wide date range, the user narrows these, and OK turns the controls into an
 * OutstandingAlarmsCriteria through criteriaOf(). The use names link the parts: the window's spec,
 * the action table and the event handling must all name a control alike.
 */
#include "reports/PrintAlarms.h"

#include "platform/core/Clock.h"
#include "platform/core/Picture.h"
#include "platform/framework/WindowManager.h"
#include "reports/DateFieldCalendar.h"
#include "reports/PrintAlarmsReport.h"
#include "settings/CheckAccessAllowed.h"

#include <array>
#include <string_view>
#include <utility>

namespace {

constexpr std::string_view kFromDate = "?FROMDATE";
constexpr std::string_view kToDate = "?TODATE";
constexpr std::string_view kFromCalendar = "?G_CALBUTTON";
constexpr std::string_view kToCalendar = "?G_CALBUTTON:2";
constexpr std::string_view kOk = "?OKBUTTON";
constexpr std::string_view kClose = "?CLOSE";
// Shared by both entries and by the code that fills and reads them, so that text and day numbers
// convert both ways.
constexpr const char* kDatePicture = "@d17";

// The tick of each action 0 to 10.
constexpr std::array<std::string_view, kTickedActions> kActionTicks{
    "?POPUPNOTE", "?RUNPROGRAM", "?PLAYSOUND", "?EMAIL",   "?BACKUP", "?SPEAKMESSAGE",
    "?SPEAKTIME", "?FTP",        "?SHUTDOWN",  "?RESTART", "?LOGOFF"};

// The ticks are listed here in display order, not by action number. Only kActionTicks ties a tick
// to its action, so a use name changed here has to change there too.
const rt::WindowSpec kWindow{
    .procedure = "PrintAlarms",
    .caption = "Print Alarms",
    .controls = {
        rt::group("?GROUP1", "Select Required Actions To Print",
                  {rt::check("?POPUPNOTE", "Pop Up Note"), rt::check("?BACKUP", "Backup"),
                   rt::check("?SHUTDOWN", "Shutdown"), rt::check("?RUNPROGRAM", "Run Program"),
                   rt::check("?SPEAKMESSAGE", "Speak Message"), rt::check("?RESTART", "Restart"),
                   rt::check("?PLAYSOUND", "Play Sound"), rt::check("?SPEAKTIME", "Speak Time"),
                   rt::check("?LOGOFF", "Logoff"), rt::check("?EMAIL", "Email"), rt::check("?FTP", "FTP")}),
        rt::group(
            "?GROUP2", "Enter Date Range Of Next Zozod Date",
            {rt::prompt("?FROMDATE:Prompt", "From Date:"), rt::entry(std::string(kFromDate), kDatePicture),
             rt::button(std::string(kFromCalendar), "..."), rt::prompt("?TODATE:Prompt", "To Date:"),
             rt::entry(std::string(kToDate), kDatePicture), rt::button(std::string(kToCalendar), "...")}),
        rt::button(std::string(kOk), "&OK"),
        rt::button(std::string(kClose), "&Close"),
    }};

// An entry without a date gives 0. As the from date that shuts out no positive day number; as the
// to date it shuts out all of them.
core::DayNumber dateOf(const rt::Window& window, std::string_view field) {
    const auto day = core::Picture(kDatePicture).deformat(window.value(field));
    return day ? static_cast<core::DayNumber>(*day) : 0;
}

OutstandingAlarmsCriteria criteriaOf(const rt::Window& window) {
    OutstandingAlarmsCriteria criteria{.from = dateOf(window, kFromDate), .to = dateOf(window, kToDate)};
    // The index is the action number: ?BACKUP is at index 4 of kActionTicks, so its tick lands in
    // actions[4].
    for (int action = 0; action < kTickedActions; ++action)
        criteria.actions[action] = window.checked(kActionTicks[action]);
    return criteria;
}

class PrintAlarmsWindow final : public fw::WindowManager {
    const rt::WindowSpec& spec() const override { return kWindow; }

    void init() override {
        WindowManager::init();
        const core::Picture dates(kDatePicture);
        for (const std::string_view tick : kActionTicks)
            window().setChecked(tick, true);
        window().setValue(kFromDate, dates.format(core::today()));
        // With today as the start, an untouched range takes in every date from today to the end of
        // 2700.
        window().setValue(kToDate, dates.format(core::makeDate(12, 31, 2700)));
        // Without access the window is asked to close as soon as it is set up.
        if (!CheckAccessAllowed())
            window().requestClose();
    }

    void takeAccepted(const rt::Event& event) override {
        if (event.useName == kFromCalendar) {
            pickDateForField(window(), kFromCalendar, kFromDate);
        } else if (event.useName == kToCalendar) {
            pickDateForField(window(), kToCalendar, kToDate);
        } else if (event.useName == kOk) {
            // The report runs inside this call, so the window closes only after it returns. The
            // criteria are a temporary that lives until then, which the report's callback relies
            // on because it refers to them.
            PrintAlarmsReport(criteriaOf(window()));
            window().close();
        } else if (event.useName == kClose) {
            window().close();
        }
    }
};

} // namespace

void PrintAlarms() {
    PrintAlarmsWindow().run();
}
