/*
 * Turns the two date texts into day numbers and runs the log report over ZozodLog by its date and
 * time key.
 */
#include "reports/PrintLog.h"

#include "data/Dictionary.h"
#include "reports/PrintLogReport.h"
#include "reports/ReportFrame.h"

void PrintLog(const std::string& fromDate, const std::string& toDate) {
    const core::DayNumber from = dayNumberParameter(fromDate);
    const core::DayNumber to = dayNumberParameter(toDate);
    // No range is passed here, so PrintLogEntry() alone keeps out entries outside the dates.
    runReport<ZozodLog>(
        {.procedure = "PrintLog", .layout = &PrintLogLayout(), .pdf = PrintLogPdfInfo()}, Access<ZozodLog>(),
        ZozodLog::KEYLogDateLogTime,
        [from, to](fw::Report& report, const ZozodLog& entry) { PrintLogEntry(report, entry, from, to); },
        [](const ZozodLog& entry) { return static_cast<double>(entry.LogDate); }, PrintLogHeader(from, to));
}
