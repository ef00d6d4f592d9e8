// The outstanding-alarms report over 100,000 alarms, from reading the alarms to the finished PDF file.
#include "bench/support/BenchFiles.h"
#include "bench/support/BenchRecords.h"
#include "data/Dictionary.h"
#include "platform/core/ReplacingFile.h"
#include "platform/framework/PdfWriter.h"
#include "reports/PrintAlarmsReport.h"

#include <benchmark/benchmark.h>

#include <cstdlib>

namespace {

constexpr int kAlarms = 100000;
constexpr core::DayNumber kFirstDay = 80000;

void addOutstandingAlarms() {
    bench_support::addAlarms(kAlarms, [](int i, Alarms& a) {
        // Fifty alarms share a date: alarms 0 to 49 fall on day 80000, and the last, 99,999, on
        // 80000 + 1999 = 81999.
        a.FromDate = a.NextZozodDate = kFirstDay + i / 50;
        // Day 120000, later than the start date of every alarm added here.
        a.ToDate = kFirstDay + 40000;
        a.Action = static_cast<std::uint8_t>(i % 13);
        a.Note = "Remember to water the plants on the balcony, then ring the plumber about the boiler";
        a.ActionDesc = "Pop Up Note";
        a.RecurrenceDesc = "Every Day";
        a.DaysOfWeek[i % 7] = 1;
    });
}

void PrintAlarmsToPdf(benchmark::State& state) {
    // Made before the alarms are added, as its environment opens the files they go into, and kept
    // until the last run is over. Both steps come before the loop, so they are not timed.
    const bench_support::BenchFiles files;
    addOutstandingAlarms();
    // Reaches to day 180000, far past the last alarm's date, and with every action switched on
    // below, neither dates nor actions are meant to narrow the report.
    OutstandingAlarmsCriteria criteria{.from = kFirstDay, .to = kFirstDay + kAlarms};
    criteria.actions.fill(true);
    auto& alarms = Access<Alarms>();
    std::size_t pages = 0;
    for (auto _ : state) {
        fw::Report report(PrintAlarmsLayout(), {kFirstDay, 1});
        report.setHeaderValues(PrintAlarmsHeader(criteria));
        Alarms notDone;
        // Each run starts from a blank record, whatever the reading loop of the run before left in
        // the buffer.
        alarms.record() = notDone;
        (void)alarms.setRange(Alarms::KEYNextZozodDateTime, 1);
        while (alarms.next() == store::Status::Ok)
            if (IsOutstandingAlarmPrinted(alarms.record(), criteria))
                report.print(0, PrintAlarmsDetail(alarms.record()));
        const auto printed = report.finish();
        // Kept outside the loop for the counter, which shows the last run's page count.
        pages = printed.size();
        if (core::replaceFile(files.file("alarms.pdf"),
                              fw::pdfDocument(fw::PageList(printed), PrintAlarmsPdfInfo())))
            std::abort();
    }
    state.counters["pages"] = static_cast<double>(pages);
}
// The count is fixed at three, so the library does not choose the number of runs itself.
BENCHMARK(PrintAlarmsToPdf)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
