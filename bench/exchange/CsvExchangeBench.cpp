// Writes and reads back an export of 100,000 lines of ten fields: texts (one with quotes and a line break),
// whole numbers, a decimal, a date and a time through their pictures.
#include "exchange/CsvExchange.h"

#include "platform/core/DayNumber.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>

namespace {

// Two benchmarks share one file layout: writeExport builds the lines field by field, and the read
// benchmark walks the same lines back. Each benchmark makes its own temporary folder and gives the
// exchange object dialogs that throw, so a message ends the run instead of waiting for an answer.
// The read benchmark writes its file once, ahead of the timed loop, then opens, reads and closes
// it in each iteration. Both report their speed in lines, not in fields.
constexpr int kLines = 100000;

class NoDialogs final : public CsvDialogs {
public:
    CsvAnswer message(std::string_view caption, std::string_view text, CsvIcon, CsvButtons) override {
        throw std::runtime_error(std::string(caption) + ": " + std::string(text));
    }
    std::string chooseFile(const CsvFileRequest&) override { return {}; }
};

class BenchFolder {
public:
    BenchFolder() {
        // mkdtemp replaces the six X characters in place, so the pattern has to be a writable
        // string and holds the real path afterwards.
        std::string pattern = (std::filesystem::temp_directory_path() / "belltide-bench-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr)
            throw std::runtime_error("cannot make a temporary folder");
        path_ = pattern;
    }
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    ~BenchFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    std::string file(const char* name) const { return (path_ / name).string(); }

private:
    std::filesystem::path path_;
};

void writeExport(CsvExchange& csv, const std::string& name) {
    // The line break lies inside the field. A reader that ended the line there would count more
    // lines than were written and fail the check in BM_ReadImport.
    const std::string note = "Call \"Mum\" about the weekend\r\nand book the table";
    const std::string place = "Meeting room 4, second floor";
    const core::DayNumber firstDate = core::makeDate(1, 1, 2024);
    if (!csv.CsvCreateExportFile(name))
        throw std::runtime_error("cannot create " + name);
    for (int i = 0; i < kLines; ++i) {
        csv.CsvNewLine();
        csv.CsvAppendField(i + 1, false, "@n-7");
        // The dates repeat after 3650 lines: they run from 1 January 2024 to 28 December 2033 and
        // start again.
        csv.CsvAppendField(firstDate + i % 3650, false, "@D6");
        csv.CsvAppendField(core::makeTime(i % 24, i % 60), false, "@T4");
        csv.CsvAppendField(note, false, "@s1000");
        csv.CsvAppendField(place, false, "@s100");
        csv.CsvAppendField(i % 13, false, "@n3");
        // Gives 0.0 to 99.9 in steps of a tenth; i = 1234 leaves 234 and writes 23.4.
        csv.CsvAppendField((i % 1000) / 10.0, false, "@n7.1");
        csv.CsvAppendField("C:\\Program Files\\Tool\\run.exe", false, "@s255");
        csv.CsvAppendField(i % 2, false, "@n1");
        csv.CsvAppendField("", false, "@s20");
        if (!csv.CsvAddLine())
            throw std::runtime_error("cannot add a line");
    }
    csv.CsvCloseFile();
}

void BM_WriteExport(benchmark::State& state) {
    // Declared first and so destroyed last: the folder goes only after the exchange object that
    // worked in it.
    BenchFolder folder;
    NoDialogs dialogs;
    CsvExchange csv(dialogs);
    for (auto _ : state)
        writeExport(csv, folder.file("bench.csv"));
    state.SetItemsProcessed(state.iterations() * kLines);
}
BENCHMARK(BM_WriteExport)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_ReadImport(benchmark::State& state) {
    BenchFolder folder;
    NoDialogs dialogs;
    CsvExchange csv(dialogs);
    writeExport(csv, folder.file("bench.csv"));
    for (auto _ : state) {
        if (csv.CsvChooseImportFile(folder.file("bench.csv")) == 0)
            throw std::runtime_error("cannot open the export");
        csv.CsvRewind(true);
        int lines = 0;
        while (csv.CsvReadLine() > 0) {
            ++lines;
            // Fields count from 1 in the order writeExport appends them, so 2 is the date, 3 the
            // time and 7 the decimal. Reordering the fields there means changing these numbers
            // too.
            for (int field = 1; csv.CsvNextField() != CsvFieldKind::None; ++field) {
                if (field == 2)
                    csv.CsvDeformatField("@D6");
                else if (field == 3)
                    csv.CsvDeformatField("@T4");
                else if (field == 7)
                    benchmark::DoNotOptimize(csv.CsvDeformatNumber());
                benchmark::DoNotOptimize(csv.CsvField().data());
            }
        }
        csv.CsvEndImport();
        if (lines != kLines)
            throw std::runtime_error("lines lost");
    }
    state.SetItemsProcessed(state.iterations() * kLines);
}
BENCHMARK(BM_ReadImport)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
