// The fixed spreadsheet export of the alarm log: a BIFF2 sheet with a title row "Zozod Log As At ...", a row
// of headings and one row per entry, newest first. A sheet holds 16,384 rows; a longer log goes on in
// further files beside the first, named after it with "-2", "-3" ... before the extension, each with the
// same two head rows, and the outcome names them. Every call of the writer is checked: the first failure
// ends the export, and the outcome says how many entries were written and why it stopped.
#pragma once

#include "data/ZozodLog.h"
#include "exchange/ExportOutcome.h"
#include "exchange/RecordScan.h"
#include "libs/tabulor/EXCELWRITE.h"

#include <filesystem>
#include <vector>

class SpreadsheetLogExport {
public:
    // An empty target is asked of chooseFileName ("Save As"); a cancelled choice exports nothing and says
    // nothing.
    SpreadsheetLogExport(std::filesystem::path target, store::FileManager<ZozodLog>& log,
                         tabulor::ChooseFileName chooseFileName = {}, int rowsPerSheet = tabulor::kMaxRows);

    bool start();
    bool writeSome(int batch);
    int percent() { return scan_.percent(); }
    ExportOutcome finish();

    const std::vector<std::filesystem::path>& files() const { return files_; }
    std::int64_t written() const { return written_; }

private:
    bool openSheet(const std::filesystem::path& file);
    bool check(int result);
    bool writeEntry(const ZozodLog& entry);

    std::filesystem::path target_;
    tabulor::ChooseFileName chooseFileName_;
    RecordScan<ZozodLog> scan_;
    int rowsPerSheet_;
    tabulor::EXCELWRITE writer_;
    std::vector<std::filesystem::path> files_;
    bool open_ = false;
    int row_ = 0;
    std::int64_t written_ = 0;
    int error_ = 0;
    ExportOutcome outcome_;
};

// The name of the n-th file of a spreadsheet export (n from 2): "log.xls" gives "log-2.xls".
std::filesystem::path continuationFile(const std::filesystem::path& first, int n);
