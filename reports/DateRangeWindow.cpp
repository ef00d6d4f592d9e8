/*
 * Lets the user settle two dates and starts a report with them. RunDateRangeWindow() runs a window
 * whose init() fills the entries once and whose takeAccepted() then acts on each accepted control
 * by its use name. dayNumberText() and showDate() share one picture, so text written by one can be
 * read by the other.
 */
#include "reports/DateRangeWindow.h"

#include "platform/core/Picture.h"
#include "platform/framework/WindowManager.h"
#include "reports/DateFieldCalendar.h"

#include <string>

namespace {

constexpr std::size_t kReportStack = 25000;

// The day number of a date entry; 0 when it is empty.
std::string dayNumberText(const rt::Window& window, std::string_view field) {
    const auto day = core::Picture(kDateRangePicture).deformat(window.value(field));
    // The integer cast gives text such as 80000, without the decimals std::to_string adds to a
    // double.
    return std::to_string(day ? static_cast<long long>(*day) : 0);
}

// A day of 0 writes nothing, so the entry stays as it was.
void showDate(rt::Window& window, std::string_view field, core::DayNumber day) {
    if (day != 0)
        window.setValue(field, core::Picture(kDateRangePicture).format(static_cast<double>(day)));
}

class DateRangeWindow final : public fw::WindowManager {
public:
    explicit DateRangeWindow(const DateRangeCriteria& criteria) : criteria_(criteria) {}

private:
    const rt::WindowSpec& spec() const override { return criteria_.window; }

    void init() override {
        WindowManager::init();
        showDate(window(), kFromDateField, criteria_.from);
        showDate(window(), kToDateField, criteria_.to);
    }

    void takeAccepted(const rt::Event& event) override {
        if (event.useName == kFromDateCalendar) {
            pickDateForField(window(), kFromDateCalendar, kFromDateField);
        } else if (event.useName == kToDateCalendar) {
            pickDateForField(window(), kToDateCalendar, kToDateField);
        } else if (event.useName == kDateRangeOk) {
            // The entries are read before close(), while the window still holds them.
            rt::start(criteria_.report, kReportStack, dayNumberText(window(), kFromDateField),
                      dayNumberText(window(), kToDateField));
            window().close();
        } else if (event.useName == kDateRangeCancel) {
            window().close();
        }
    }

    // A reference, so the criteria must outlive the window; the window lives only within
    // RunDateRangeWindow().
    const DateRangeCriteria& criteria_;
};

} // namespace

rt::ControlSpec DateRangeOkButton() {
    return rt::button(kDateRangeOk, "&OK").tip("Accept Operation").status("Accept operation");
}

rt::ControlSpec DateRangeCancelButton() {
    return rt::button(kDateRangeCancel, "&Cancel").tip("Cancel Operation").status("Cancel Operation");
}

void RunDateRangeWindow(const DateRangeCriteria& criteria) {
    DateRangeWindow(criteria).run();
}
