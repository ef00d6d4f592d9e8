// The fixed CSV and text exports of the alarm log: every entry, newest first, one line each under the
// layout's head, into a file that takes the target's name only when it is complete (or when the user
// stopped it: then it holds what was written). A line that cannot be written is counted and the export goes
// on; when any failed, the target is left as it was and the outcome says how many failed and why.
#pragma once

#include "data/ZozodLog.h"
#include "exchange/ExportOutcome.h"
#include "exchange/RecordScan.h"
#include "platform/core/LineFile.h"

#include <filesystem>

enum class FixedLayout { Csv, Text };

class FixedLineExport {
public:
    FixedLineExport(FixedLayout layout, std::filesystem::path target, store::FileManager<ZozodLog>& log);

    // Makes the file and writes the head; false (with the outcome set) when the file cannot be made.
    bool start();
    // Writes up to `batch` entries; true when every entry is written.
    bool writeSome(int batch);
    int percent() { return scan_.percent(); }
    // Puts the file in place (or leaves the target as it was after failures) and says how it went.
    ExportOutcome finish();

    std::int64_t written() const { return written_; }

private:
    // Writes the lines held; failures are counted by the line.
    void flush();

    FixedLayout layout_;
    std::filesystem::path target_;
    RecordScan<ZozodLog> scan_;
    core::LineFile file_;
    std::vector<std::string> lines_;
    std::int64_t written_ = 0;
    std::int64_t failed_ = 0;
    int firstError_ = 0;
    ExportOutcome outcome_;
};
