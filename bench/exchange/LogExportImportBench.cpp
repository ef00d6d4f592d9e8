// The alarm log of 100,000 entries exported to the fixed CSV layout and to spreadsheets of 16,384 rows, and
// 100,000 contacts imported from a CSV file through the wizard's run.
#include "bench/support/BenchFiles.h"
#include "bench/support/BenchRecords.h"
#include "data/Contacts.h"
#include "data/Dictionary.h"
#include "exchange/FixedLineExport.h"
#include "exchange/ImportRun.h"
#include "exchange/SpreadsheetLogExport.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <fstream>
#include <stdexcept>

namespace {

// Two benchmarks export the same log through runToEnd, one to a single CSV file and one to several
// spreadsheets; the third imports contacts from a CSV file it writes itself. The log is filled
// once per benchmark, before the timed loop, while the contacts are emptied before each import
// with the timer paused. The exports and the import are driven alike: start, then batches until
// one reports the end, then finish. A failure at any of these steps aborts the program, so a
// broken run gives no timing.
constexpr int kEntries = 100000;
constexpr core::DayNumber kFirstDay = 80000;

class Quiet final : public CsvDialogs {
public:
    CsvAnswer message(std::string_view caption, std::string_view text, CsvIcon, CsvButtons) override {
        throw std::runtime_error(std::string(caption) + ": " + std::string(text));
    }
    std::string chooseFile(const CsvFileRequest&) override { return {}; }
};

void addLog() {
    bench_support::addLog(kEntries, kFirstDay, [](int, ZozodLog& entry) {
        // Holds a comma and quotes, the characters that CSV text has to protect.
        entry.Note = "Remember to water the plants, then \"rest\"";
        entry.ActionDesc = "Pop-up note";
        entry.RecurrenceDesc = "Every 2 Days";
    });
}

// A template because it needs only start, writeSome and finish, which both export classes offer.
// finish is called once writeSome has returned true, and its result is checked because a failure
// may show only there.
template <class Export> void runToEnd(Export& exported) {
    if (!exported.start())
        std::abort();
    while (!exported.writeSome(5000)) {
    }
    if (exported.finish().failed)
        std::abort();
}

void LogToFixedCsv(benchmark::State& state) {
    const bench_support::BenchFiles files;
    addLog();
    for (auto _ : state) {
        FixedLineExport exported(FixedLayout::Csv, files.file("log.csv"), Access<ZozodLog>());
        runToEnd(exported);
    }
    state.counters["entries"] = kEntries;
}
BENCHMARK(LogToFixedCsv)->Unit(benchmark::kMillisecond)->Iterations(3);

void LogToSpreadsheets(benchmark::State& state) {
    const bench_support::BenchFiles files;
    addLog();
    std::size_t sheetFiles = 0;
    for (auto _ : state) {
        SpreadsheetLogExport exported(files.file("log.xls"), Access<ZozodLog>());
        runToEnd(exported);
        // Six sheets of 16,384 rows hold 98,304 entries, so 100,000 need a seventh.
        sheetFiles = exported.files().size();
    }
    state.counters["files"] = static_cast<double>(sheetFiles);
}
BENCHMARK(LogToSpreadsheets)->Unit(benchmark::kMillisecond)->Iterations(3);

void ImportContacts100k(benchmark::State& state) {
    const bench_support::BenchFiles files;
    const auto file = files.file("contacts.csv");
    {
        // The enclosing block closes the stream, so the file is completely written before the
        // import opens it.
        std::ofstream out(file, std::ios::binary);
        // Ten contacts in a row share a company: i = 25 gives Company 2, Person 25, month 2 and
        // day 26.
        for (int i = 0; i < kEntries; ++i)
            out << "\"Company " << i / 10 << "\",\"Person " << i << "\",\"person" << i
                << "@example.com\",\"0411 222 333\",\"Perth\"," << 1 + i % 12 << "," << 1 + i % 28 << "\r\n";
    }
    // The place in this list is the target field and the value is the file's column, counted from
    // 0; nullopt leaves a field without a column. The seven columns go to places 0 to 3, 9, 13 and
    // 14.
    const std::vector<std::optional<std::size_t>> assigned = {0, 1, 2, 3, std::nullopt, std::nullopt, std::nullopt,
                                                              std::nullopt, std::nullopt, 4, std::nullopt,
                                                              std::nullopt, std::nullopt, 5, 6};
    std::vector<ImportSource> sources;
    // One source for each column, in the file's order: five texts, then the month and the day as
    // numbers.
    for (const char* picture : {"@S1000", "@S1000", "@S1000", "@S1000", "@S1000", "@N30.9", "@N30.9"})
        sources.push_back({"Field", picture, ""});
    std::int64_t stored = 0;
    for (auto _ : state) {
        state.PauseTiming();
        {
            auto& contacts = Access<Contacts>();
            // One transaction around all the deletions saves a commit for each contact.
            auto transaction = contacts.transaction();
            (void)contacts.setRecordOrder();
            while (contacts.next() == store::Status::Ok)
                (void)contacts.deleteRecord();
            (void)transaction.commit();
        }
        Quiet dialogs;
        CsvExchange csv(dialogs);
        // The file is opened while the timer is paused; the size returned here is handed to the
        // run.
        const std::int64_t size = csv.CsvChooseImportFile(file.string());
        ContactImport target;
        state.ResumeTiming();
        ImportRun run(csv, target, sources, assigned, false, size);
        if (!run.start())
            std::abort();
        while (!run.importSome(2000)) {
        }
        const ImportSummary summary = run.finish(false);
        // Contacts left out would make the import look faster than it is, so even one aborts.
        if (!summary.failure.empty() || summary.leftOut != 0)
            std::abort();
        stored = summary.stored;
    }
    state.counters["stored"] = static_cast<double>(stored);
}
BENCHMARK(ImportContacts100k)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
