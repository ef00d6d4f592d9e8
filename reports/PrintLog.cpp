#include "reports/PrintLog.h"

#include "data/Dictionary.h"
#include "reports/PrintLogReport.h"
#include "reports/ReportFrame.h"

#include <charconv>

namespace {

core::DayNumber dayNumberOf(const std::string& text) {
    core::DayNumber day = 0;
    std::from_chars(text.data(), text.data() + text.size(), day);
    return day;
}

} // namespace

void PrintLog(const std::string& fromDate, const std::string& toDate) {
    const core::DayNumber from = dayNumberOf(fromDate);
    const core::DayNumber to = dayNumberOf(toDate);
    runReport<ZozodLog>(
        {.procedure = "PrintLog", .layout = &PrintLogLayout(), .pdf = PrintLogPdfInfo()}, Access<ZozodLog>(),
        ZozodLog::KEYLogDateLogTime,
        [from, to](fw::Report& report, const ZozodLog& entry) { PrintLogEntry(report, entry, from, to); },
        [](const ZozodLog& entry) { return static_cast<double>(entry.LogDate); }, PrintLogHeader(from, to));
}
