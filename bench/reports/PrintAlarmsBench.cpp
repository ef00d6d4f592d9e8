// The outstanding-alarms report over 100,000 alarms, from reading the alarms to the finished PDF file.
#include "data/Alarms.h"
#include "data/RecTypes.h"
#include "data/ThreadFileObjects.h"
#include "platform/core/ReplacingFile.h"
#include "platform/framework/PdfWriter.h"
#include "platform/framework/ProgramEnvironment.h"
#include "reports/PrintAlarmsReport.h"
#include "tests/support/TempDataFolder.h"

#include <benchmark/benchmark.h>

#include <cstdlib>

namespace {

constexpr int kAlarms = 100000;
constexpr core::DayNumber kFirstDay = 80000;

void fillAlarms() {
    for (std::uint16_t code = 0; code <= 15; ++code) {
        Access<RecTypes>().record() = RecTypes{code, "type"};
        (void)Access<RecTypes>().insert();
    }
    auto& alarms = Access<Alarms>();
    auto transaction = alarms.transaction();
    for (int i = 0; i < kAlarms; ++i) {
        (void)alarms.primeRecord();
        Alarms& a = alarms.record();
        a.FromDate = a.NextZozodDate = kFirstDay + i / 50;
        a.ToDate = kFirstDay + 40000;
        a.AtTime = 1 + (i % 50) * 6000;
        a.Action = static_cast<std::uint8_t>(i % 13);
        a.Note = "Remember to water the plants on the balcony, then ring the plumber about the boiler";
        a.ActionDesc = "Pop Up Note";
        a.RecurrenceDesc = "Every Day";
        a.DaysOfWeek[i % 7] = 1;
        if (alarms.insert() != store::Status::Ok)
            std::abort();
    }
    (void)transaction.commit();
}

void PrintAlarmsToPdf(benchmark::State& state) {
    testing_support::TempDataFolder folder;
    const fw::ProgramEnvironment environment({.data = folder.path(), .windowState = folder.path()},
                                             kThreadFileObjects);
    fillAlarms();
    OutstandingAlarmsCriteria criteria{.from = kFirstDay, .to = kFirstDay + kAlarms};
    criteria.actions.fill(true);
    auto& alarms = Access<Alarms>();
    std::size_t pages = 0;
    for (auto _ : state) {
        fw::Report report(PrintAlarmsLayout(), {kFirstDay, 1});
        report.setHeaderValues(PrintAlarmsHeader(criteria));
        Alarms notDone;
        alarms.record() = notDone;
        (void)alarms.setRange(Alarms::KEYNextZozodDateTime, 1);
        while (alarms.next() == store::Status::Ok)
            if (IsOutstandingAlarmPrinted(alarms.record(), criteria))
                report.print(0, PrintAlarmsDetail(alarms.record()));
        const auto printed = report.finish();
        pages = printed.size();
        if (core::replaceFile(folder.file("alarms.pdf"), fw::pdfDocument(printed, PrintAlarmsPdfInfo())))
            std::abort();
    }
    state.counters["pages"] = static_cast<double>(pages);
}
BENCHMARK(PrintAlarmsToPdf)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
