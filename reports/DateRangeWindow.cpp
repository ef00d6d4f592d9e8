#include "reports/DateRangeWindow.h"

#include "platform/core/Picture.h"
#include "platform/runtime/Window.h"
#include "reports/DateFieldCalendar.h"

#include <string>

namespace {

constexpr std::size_t kReportStack = 25000;

// The day number of a date entry; 0 when it is empty.
std::string dayNumberText(const rt::Window& window, std::string_view field) {
    const auto day = core::Picture(kDateRangePicture).deformat(window.value(field));
    return std::to_string(day ? static_cast<long long>(*day) : 0);
}

void showDate(rt::Window& window, std::string_view field, core::DayNumber day) {
    if (day != 0)
        window.setValue(field, core::Picture(kDateRangePicture).format(static_cast<double>(day)));
}

} // namespace

void RunDateRangeWindow(const DateRangeCriteria& criteria) {
    rt::Window window(criteria.window);
    while (const auto event = window.accept()) {
        if (event->is(rt::event::OpenWindow)) {
            showDate(window, kFromDateField, criteria.from);
            showDate(window, kToDateField, criteria.to);
        } else if (event->is(rt::event::Accepted, kFromDateCalendar)) {
            pickDateForField(window, kFromDateCalendar, kFromDateField);
        } else if (event->is(rt::event::Accepted, kToDateCalendar)) {
            pickDateForField(window, kToDateCalendar, kToDateField);
        } else if (event->is(rt::event::Accepted, "?OK")) {
            rt::start(criteria.report, kReportStack, dayNumberText(window, kFromDateField),
                      dayNumberText(window, kToDateField));
            window.close();
        } else if (event->is(rt::event::Accepted, "?CANCEL")) {
            window.close();
        }
    }
}
