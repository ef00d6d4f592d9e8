/*
 * Writes the alarm log to a text file in batches, so that a progress window can run between them.
 * The calls go start(), then writeSome() until it returns true or the user stops, then finish().
 * Lines gather in lines_ and reach the file through flush(), which counts failures for finish() to
 * judge.
 */
#include "exchange/FixedLineExport.h"

#include "exchange/FixedLogLayouts.h"
#include "exchange/ProgramFiles.h"
#include "platform/core/Clock.h"

FixedLineExport::FixedLineExport(FixedLayout layout, std::filesystem::path target,
                                 store::FileManager<ZozodLog>& log)
    : layout_(layout), target_(std::move(target)), scan_(log, ZozodLog::KEYLogDateLogTime) {
    file_.setName(target_);
}

bool FixedLineExport::start() {
    const std::string name = target_.string();
    if (name.empty()) {
        outcome_ = {true, "Export Zozod Log", "No output file was given, so nothing was exported."};
        return false;
    }
    if (isProgramFile(target_)) {
        outcome_ = {true, kProgramFileCaption, programFileRefusal(name)};
        return false;
    }
    if (const std::error_code error = file_.create()) {
        outcome_ = {true, "Cannot CREATE " + name, exportErrorText(error.value())};
        return false;
    }
    if (!scan_.start()) {
        // The new file already exists at this point, so it is given up before the failure is
        // reported.
        file_.abandon();
        outcome_ = {true, "Export Zozod Log", "The alarm log cannot be read, so nothing was exported."};
        return false;
    }
    if (layout_ == FixedLayout::Csv)
        lines_.push_back(kFixedCsvHead);
    else
        lines_ = fixedTextHead(core::today(), core::clock());
    flush();
    return true;
}

void FixedLineExport::flush() {
    if (const std::error_code error = file_.appendAll(lines_)) {
        // Only the first error is kept. appendAll() gives one error for the whole batch, so with
        // 50 lines held a failure adds 50 to the count.
        if (failed_ == 0)
            firstError_ = error.value();
        failed_ += static_cast<std::int64_t>(lines_.size());
    }
    lines_.clear();
}

// The end shows only when next() returns null. With 250 entries and a batch of 100 the third call
// writes 50 and returns true; with 200 entries the third call writes none and returns true.
bool FixedLineExport::writeSome(int batch) {
    bool done = false;
    for (int i = 0; i < batch && !done; ++i) {
        const ZozodLog* entry = scan_.next();
        if (!entry) {
            done = true;
        } else {
            lines_.push_back(layout_ == FixedLayout::Csv ? fixedCsvLine(*entry) : fixedTextLine(*entry));
            ++written_;
        }
    }
    flush();
    return done;
}

ExportOutcome FixedLineExport::finish() {
    // After a failed start() there is no file to close, and the reason is already stored.
    if (outcome_.failed)
        return outcome_;
    const std::string name = target_.string();
    if (failed_ > 0) {
        file_.abandon();
        return {true, "Cannot ADD to " + name,
                std::to_string(failed_) + " of the lines could not be written, so " + name +
                    " was left as it was.\nThe first error: " + exportErrorText(firstError_)};
    }
    if (const std::error_code error = file_.close())
        return {true, "Cannot CLOSE " + name, exportErrorText(error.value()) + "\n" + name + " was left as it was."};
    return {};
}
