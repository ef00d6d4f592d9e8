/*
 * Turns the two date texts into day numbers and runs the shared report frame over the to-do items
 * in due-date order.
 */
#include "reports/PrintToDoListReport.h"

#include "data/Dictionary.h"
#include "reports/ReportFrame.h"
#include "reports/ToDoReportLayout.h"

void PrintToDoListReport(const std::string& fromDate, const std::string& toDate) {
    const core::DayNumber from = dayNumberParameter(fromDate);
    const core::DayNumber to = dayNumberParameter(toDate);
    // No range is passed, so the whole file is read and PrintToDoItem alone decides what prints.
    runReport<ToDoItems>(
        {.procedure = "PrintToDoListReport", .layout = &ToDoReportLayout(), .pdf = ToDoReportPdfInfo()},
        Access<ToDoItems>(), ToDoItems::KeyDateTimeDuePriority,
        [from, to](fw::Report& report, const ToDoItems& item) { PrintToDoItem(report, item, from, to); },
        [](const ToDoItems& item) { return static_cast<double>(item.DateDue); }, ToDoReportHeader(from, to));
}
