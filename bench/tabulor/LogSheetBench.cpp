// Writing an alarm log of 16,000 entries as a sheet: seven cells a row, as the log export writes them.
#include "libs/tabulor/EXCELWRITE.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <unistd.h>

using namespace tabulor;

namespace {

constexpr int kEntries = 16000;

void BM_WriteLogSheet(benchmark::State& state) {
    // The process id in the name keeps benchmark processes that run at the same time from writing
    // to one file.
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("tabulor-bench-" + std::to_string(getpid()) + ".xls");
    const std::string description = "Zozod fired: weekly backup of the documents folder";
    const std::string note = std::string(300, 'n');
    for (auto _ : state) {
        // Opening, formats and closing all lie inside the timed loop, so the result covers a whole
        // file, not only its cells.
        EXCELWRITE xls;
        if (xls.CREATEXLSFILE(file.string()) != 0) {
            // SkipWithError does not leave the loop, hence the break.
            state.SkipWithError("cannot create the sheet");
            break;
        }
        xls.WRITEFORMATS();
        for (int entry = 0; entry < kEntries; ++entry) {
            // Entry 0 goes to row 3 and entry 15,999 to row 16,002.
            const int row = entry + 3;
            xls.WRITEVALUE(WRITENUMBER, 0, 1, 0, 1, row,
                           EXCELWRITE::ORBELDATETIMETOXLS(81819, entry * 100 + 1), 21);
            xls.WRITEVALUE(WRITELABEL, 0, 1, 0, 2, row, description, 1);
            xls.WRITEVALUE(WRITENUMBER, 0, 3, 0, 3, row, entry, 1);
            // Cycles through 0 to 12, the range of an alarm's Action.
            xls.WRITEVALUE(WRITEINTEGER, 0, 2, 0, 4, row, entry % 13, 1);
            xls.WRITEVALUE(WRITELABEL, 0, 1, 0, 5, row, "Pop-up note", 1);
            xls.WRITEVALUE(WRITELABEL, 0, 1, 0, 6, row, note, 1);
            xls.WRITEVALUE(WRITELABEL, 0, 1, 0, 7, row, "Every week on Monday", 1);
        }
        if (xls.CLOSEXLSFILE() != 0)
            state.SkipWithError("cannot close the sheet");
    }
    std::filesystem::remove(file);
    // The 7 must match the WRITEVALUE calls per row: 16,000 rows make 112,000 items an iteration.
    state.SetItemsProcessed(state.iterations() * kEntries * 7);
}
BENCHMARK(BM_WriteLogSheet)->Unit(benchmark::kMillisecond);

} // namespace
