// The alarm-log report of a 100,000-entry log, from reading the log to the finished PDF file.
#include "data/RecTypes.h"
#include "data/ThreadFileObjects.h"
#include "data/ZozodLog.h"
#include "platform/core/ReplacingFile.h"
#include "platform/framework/PdfWriter.h"
#include "platform/framework/ProgramEnvironment.h"
#include "reports/PrintLogReport.h"
#include "tests/support/TempDataFolder.h"

#include <benchmark/benchmark.h>

#include <cstdlib>

namespace {

constexpr int kLogEntries = 100000;
constexpr core::DayNumber kFirstDay = 80000;

void fillLog() {
    for (std::uint16_t code = 0; code <= 15; ++code) {
        Access<RecTypes>().record() = RecTypes{code, "type"};
        (void)Access<RecTypes>().insert();
    }
    auto& log = Access<ZozodLog>();
    auto transaction = log.transaction();
    for (int i = 0; i < kLogEntries; ++i) {
        (void)log.primeRecord();
        log.record().ZozodNo = i % 500;
        log.record().LogDate = kFirstDay + i / 100;
        log.record().LogTime = 1 + (i % 100) * 6000;
        log.record().LogDesc = "Zozod fired";
        log.record().Note = "Remember to water the plants on the balcony";
        log.record().Action = static_cast<std::uint8_t>(i % 13);
        if (log.insert() != store::Status::Ok)
            std::abort();
    }
    (void)transaction.commit();
}

void PrintLogToPdf(benchmark::State& state) {
    testing_support::TempDataFolder folder;
    const fw::ProgramEnvironment environment({.data = folder.path(), .windowState = folder.path()},
                                             kThreadFileObjects);
    fillLog();
    auto& log = Access<ZozodLog>();
    std::size_t pages = 0;
    for (auto _ : state) {
        fw::Report report(PrintLogLayout(), {kFirstDay, 1});
        report.setHeaderValues(PrintLogHeader(kFirstDay, kFirstDay + kLogEntries));
        (void)log.setOrder(ZozodLog::KEYLogDateLogTime);
        while (log.next() == store::Status::Ok)
            PrintLogEntry(report, log.record(), kFirstDay, kFirstDay + kLogEntries);
        const auto printed = report.finish();
        pages = printed.size();
        if (core::replaceFile(folder.file("log.pdf"), fw::pdfDocument(printed, PrintLogPdfInfo())))
            std::abort();
    }
    state.counters["pages"] = static_cast<double>(pages);
}
BENCHMARK(PrintLogToPdf)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
