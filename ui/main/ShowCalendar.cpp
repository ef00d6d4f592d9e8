/*
 * Shows one month as a grid of weeks and lets the user page through the months. Opening the
 * window, the two arrows and Today end in show(), which keeps the month in month_ and refills the
 * title and the list from MonthTitle() and MonthWeeks(). Those two work from the month they are
 * given alone, so they can be called without a window.
 */
#include "ui/main/ShowCalendar.h"

#include "platform/core/Clock.h"
#include "platform/framework/WindowManager.h"

#include <array>

namespace {

// Indexed by the month number less one, so the order of the names matters.
constexpr std::array<std::string_view, 12> kMonthNames{"January",   "February", "March",    "April",
                                                       "May",       "June",     "July",     "August",
                                                       "September", "October",  "November", "December"};

std::vector<rt::Column> weekColumns() {
    std::vector<rt::Column> columns;
    for (const char* day : {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"})
        columns.push_back({.heading = day, .width = 20, .align = rt::Align::Right, .resizable = false});
    return columns;
}

const rt::WindowSpec kWindow{.procedure = "ShowCalendar",
                             .caption = "Dalmo Zozod Vanta",
                             // Placed by hand: the month's arrows beside its name over the weeks, the
                             // buttons under them.
                             .controls = {rt::button("?PREVIOUSMONTH", "<").tip("The month before").at(4, 4, 16, 13),
                                          rt::label("?MONTH", "").at(24, 6, 110, 10),
                                          rt::button("?NEXTMONTH", ">").tip("The month after").at(138, 4, 16, 13),
                                          rt::list("?WEEKS").columns(weekColumns()).at(4, 20, 150, 80),
                                          rt::button("?TODAY", "&Today").at(64, 104, 43, 14),
                                          rt::button("?CLOSE", "&Close").at(111, 104, 43, 14)}};

class CalendarViewer final : public fw::WindowManager {
private:
    const rt::WindowSpec& spec() const override { return kWindow; }

    void init() override {
        WindowManager::init();
        show(monthOf(core::today()));
    }

    // The one place that sets month_, so that the title, the grid and the month the arrows count
    // from stay in step.
    void show(CalendarMonth month) {
        month_ = month;
        window().setText("?MONTH", MonthTitle(month));
        window().setRows("?WEEKS", MonthWeeks(month));
    }

    void takeAccepted(const rt::Event& event) override {
        if (event.useName == "?PREVIOUSMONTH")
            show(month_.plusMonths(-1));
        else if (event.useName == "?NEXTMONTH")
            show(month_.plusMonths(1));
        else if (event.useName == "?TODAY")
            show(monthOf(core::today()));
        else if (event.useName == "?CLOSE")
            window().requestClose();
    }

    CalendarMonth month_{};
};

} // namespace

// Cells are numbered from 0 for the 1st, so a cell shows its number plus one, and cells outside 0
// to days - 1 are blank.
std::vector<rt::ListRow> MonthWeeks(CalendarMonth month) {
    const core::DayNumber first = core::makeDate(month.month, 1, static_cast<int>(month.year));
    const int days = core::daysInMonth(static_cast<int>(month.year), month.month);
    std::vector<rt::ListRow> weeks;
    // Starts as many cells before the 1st as its weekday is past Sunday. With 31 days and the 1st
    // on a Wednesday the rows start at -3, 4, 11, 18 and 25: the first holds three blanks and 1 to
    // 4, the last 26 to 31 and one blank.
    for (int cell = -core::weekday(first); cell < days; cell += 7) {
        rt::ListRow week;
        // Blank cells are added too, so that each row has seven cells and the days stay under
        // their headings.
        for (int day = cell; day < cell + 7; ++day)
            week.cells.push_back({.text = day >= 0 && day < days ? std::to_string(day + 1) : std::string()});
        weeks.push_back(std::move(week));
    }
    return weeks;
}

// The month must be 1 to 12, as the lookup has no check: 0 would read outside the array.
std::string MonthTitle(CalendarMonth month) {
    return std::string(kMonthNames[static_cast<std::size_t>(month.month - 1)]) + " " +
           std::to_string(month.year);
}

void ShowCalendar() {
    CalendarViewer().run();
}
