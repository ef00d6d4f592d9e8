// The alarm-log report of a 100,000-entry log, from reading the log to the finished PDF file.
#include "bench/support/BenchFiles.h"
#include "bench/support/BenchRecords.h"
#include "data/Dictionary.h"
#include "platform/core/ReplacingFile.h"
#include "platform/framework/PdfWriter.h"
#include "reports/PrintLogReport.h"

#include <benchmark/benchmark.h>

#include <cstdlib>

namespace {

constexpr int kLogEntries = 100000;
constexpr core::DayNumber kFirstDay = 80000;

void addLog() {
    // At a hundred entries a day the log covers 1000 days, 80000 to 80999.
    bench_support::addLog(kLogEntries, kFirstDay, [](int i, ZozodLog& entry) {
        entry.Note = "Remember to water the plants on the balcony";
        // Goes round the values 0 to 12, so entry 13 has action 0 again.
        entry.Action = static_cast<std::uint8_t>(i % 13);
    });
}

void PrintLogToPdf(benchmark::State& state) {
    // Has to exist before the log is filled, and stays until the end because the PDF is written
    // into its folder too.
    const bench_support::BenchFiles files;
    addLog();
    auto& log = Access<ZozodLog>();
    std::size_t pages = 0;
    for (auto _ : state) {
        fw::Report report(PrintLogLayout(), {kFirstDay, 1});
        // The end date, 180000, lies well past the last entry's day, so the whole log is inside
        // the period. The same two dates go to PrintLogEntry for each entry.
        report.setHeaderValues(PrintLogHeader(kFirstDay, kFirstDay + kLogEntries));
        (void)log.setOrder(ZozodLog::KEYLogDateLogTime);
        while (log.next() == store::Status::Ok)
            PrintLogEntry(report, log.record(), kFirstDay, kFirstDay + kLogEntries);
        const auto printed = report.finish();
        pages = printed.size();
        if (core::replaceFile(files.file("log.pdf"),
                              fw::pdfDocument(fw::PageList(printed), PrintLogPdfInfo())))
            std::abort();
    }
    // The page count of the last run; the log does not change between runs.
    state.counters["pages"] = static_cast<double>(pages);
}
BENCHMARK(PrintLogToPdf)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
