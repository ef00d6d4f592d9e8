// One own-format CSV export of a whole file: the header line when asked, then every record in the export's
// order, a batch at a time, so that a progress window can show it and stop it between batches.
#pragma once

#include "exchange/OwnFormatLines.h"
#include "exchange/RecordScan.h"
#include "platform/framework/ProgressWindow.h"

#include <chrono>

// Records written on one tick of the progress window at most; a tick also ends once it has taken
// kExportTickTime, so the window answers Cancel promptly on a slow disk.
inline constexpr int kExportBatch = 5000;
inline constexpr std::chrono::milliseconds kExportTickTime{60};

template <class Rec> class OwnFormatExport {
public:
    OwnFormatExport(CsvExchange& csv, store::FileManager<Rec>& file, std::string key,
                    std::vector<ExportField> chosen, bool header)
        : lines_(csv, Rec::layout(), std::move(chosen)), scan_(file, std::move(key)), header_(header) {}

    // Writes up to `batch` records (the header first); true when the export is over: every record written,
    // the file unreadable, or a line failed and the user gave up.
    bool writeSome(int batch) {
        if (!started_) {
            started_ = true;
            if (!scan_.start() || (header_ && !lines_.writeHeader()))
                return true;
        }
        const auto begun = std::chrono::steady_clock::now();
        for (int i = 0; i < batch; ++i) {
            const Rec* record = scan_.next();
            if (!record)
                return true;
            Rec::layout().toValues(*record, values_);
            if (!lines_.writeRecord(values_))
                return true;
            ++written_;
            if ((i & 63) == 63 && std::chrono::steady_clock::now() - begun > kExportTickTime)
                break;
        }
        return false;
    }

    int percent() { return scan_.percent(); }
    std::int64_t written() const { return written_; }

private:
    OwnFormatLines lines_;
    RecordScan<Rec> scan_;
    bool header_;
    bool started_ = false;
    std::int64_t written_ = 0;
    std::vector<store::Value> values_;
};

// Runs the export under the progress window "Exporting Records" on the calling thread.
template <class Rec>
void runOwnFormatExport(const std::string& procedure, CsvExchange& csv, store::FileManager<Rec>& file,
                        std::string key, const std::vector<ExportField>& chosen, bool header,
                        int batch = kExportBatch) {
    OwnFormatExport<Rec> exported(csv, file, std::move(key), chosen, header);
    fw::ProgressWindow progress(procedure + "Progress", "Exporting Records", [&] {
        const bool done = exported.writeSome(batch);
        return fw::ProgressStep{.done = done, .percent = exported.percent()};
    });
    progress.run();
}
