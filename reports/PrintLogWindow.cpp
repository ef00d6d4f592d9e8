/*
 * Asks for a from and a to date and hands them, as day numbers written as text, to the alarm-log
 * report on a new runtime thread. One accept loop serves the whole window: a calendar button fills
 * the date entry beside it, OK starts the report and closes the window, and Cancel closes it
 * without starting anything. The dates stay in the window's entries until OK reads them, so no
 * other state is kept.
 */
#include "reports/PrintLogWindow.h"

#include "platform/core/Picture.h"
#include "platform/runtime/Threads.h"
#include "platform/runtime/Window.h"
#include "reports/DateFieldCalendar.h"
#include "reports/PrintLog.h"

#include <string>

namespace {

constexpr std::string_view kFromDate = "?FROMDATE";
constexpr std::string_view kToDate = "?TODATE";
constexpr std::string_view kFromCalendar = "?G_CALBUTTON";
constexpr std::string_view kToCalendar = "?G_CALBUTTON:2";
constexpr std::string_view kOk = "?OK";
constexpr std::string_view kCancel = "?CANCEL";
// Shared by both entries and by dayNumberText, so a date is read back under the same picture that
// displays it.
constexpr const char* kDatePicture = "@d17";
constexpr std::size_t kReportStack = 25000;

const rt::WindowSpec kWindow{
    .procedure = "PrintLogWindow",
    .caption = "Print Log",
    .controls = {
        rt::prompt("?FROMDATE:Prompt", "From Date:").at(8, 10, 40, 10),
        rt::entry(std::string(kFromDate), kDatePicture).at(52, 8, 60, 12),
        rt::button(std::string(kFromCalendar), "...").at(114, 8, 14, 12),
        rt::button(std::string(kToCalendar), "...").at(114, 26, 14, 12),
        rt::prompt("?TODATE:Prompt", "To Date:").at(8, 28, 40, 10),
        rt::entry(std::string(kToDate), kDatePicture).at(52, 26, 60, 12),
        rt::button(std::string(kOk), "&OK").tip("Accept Operation").at(40, 48, 42, 14),
        rt::button(std::string(kCancel), "&Cancel").tip("Cancel Operation").at(86, 48, 42, 14),
    }};

// The day number of a date entry; 0 when it is empty.
std::string dayNumberText(const rt::Window& window, std::string_view field) {
    // An entry that yields no date becomes "0", which is a real bound and not an open end: as the
    // from date it lets in every later day, as the to date it shuts out every day after 0.
    const auto day = core::Picture(kDatePicture).deformat(window.value(field));
    return std::to_string(day ? static_cast<long long>(*day) : 0);
}

} // namespace

void PrintLogWindow() {
    rt::Window window(kWindow);
    while (const auto event = window.accept()) {
        if (event->is(rt::event::Accepted, kFromCalendar)) {
            pickDateForField(window, kFromCalendar, kFromDate);
        } else if (event->is(rt::event::Accepted, kToCalendar)) {
            pickDateForField(window, kToCalendar, kToDate);
        } else if (event->is(rt::event::Accepted, kOk)) {
            // Both entries are read here, before close, while the window still holds them.
            rt::start(PrintLog, kReportStack, dayNumberText(window, kFromDate),
                      dayNumberText(window, kToDate));
            window.close();
        } else if (event->is(rt::event::Accepted, kCancel)) {
            window.close();
        }
    }
}
