/*
 * Describes the to-do report's date window and leaves its running to RunDateRangeWindow, which
 * gets the window, the report procedure and a pair of dates. The controls take their names and
 * date picture from the shared date-range constants instead of spelling them out here.
 */
#include "reports/PrintToDoList.h"

#include "reports/DateRangeWindow.h"
#include "reports/PrintToDoListReport.h"

namespace {

const rt::WindowSpec kWindow{.procedure = "PrintToDoList",
                             .caption = "Print To Do List",
                             .statusZones = {-1},
                             .controls = {
                                 rt::prompt("?FROMDATE:Prompt", "From Date:").at(8, 10, 40, 10),
                                 rt::entry(kFromDateField, kDateRangePicture).at(52, 8, 60, 12),
                                 rt::button(kFromDateCalendar, "...").at(114, 8, 14, 12),
                                 rt::prompt("?TODATE:Prompt", "To Date:").at(8, 28, 40, 10),
                                 rt::entry(kToDateField, kDateRangePicture).at(52, 26, 60, 12),
                                 rt::button(kToDateCalendar, "...").at(114, 26, 14, 12),
                                 DateRangeOkButton().at(40, 48, 42, 14),
                                 DateRangeCancelButton().at(86, 48, 42, 14),
                             }};

} // namespace

void PrintToDoList() {
    // makeDate takes month, day, year, so the pair runs from January 1, 1901 to December 31, 2700.
    RunDateRangeWindow({.window = kWindow,
                        .report = PrintToDoListReport,
                        .from = core::makeDate(1, 1, 1901),
                        .to = core::makeDate(12, 31, 2700)});
}
