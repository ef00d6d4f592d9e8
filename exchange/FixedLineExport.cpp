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
        file_.abandon();
        outcome_ = {true, "Export Zozod Log", "The alarm log cannot be read, so nothing was exported."};
        return false;
    }
    if (layout_ == FixedLayout::Csv) {
        append(kFixedCsvHead);
    } else {
        for (const std::string& line : fixedTextHead(core::today(), core::clock()))
            append(line);
    }
    return true;
}

void FixedLineExport::append(const std::string& line) {
    if (const std::error_code error = file_.append(line)) {
        if (failed_++ == 0)
            firstError_ = error.value();
    }
}

bool FixedLineExport::writeSome(int batch) {
    for (int i = 0; i < batch; ++i) {
        const ZozodLog* entry = scan_.next();
        if (!entry)
            return true;
        append(layout_ == FixedLayout::Csv ? fixedCsvLine(*entry) : fixedTextLine(*entry));
        ++written_;
    }
    return false;
}

ExportOutcome FixedLineExport::finish() {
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
