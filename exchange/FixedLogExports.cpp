/*
 * Runs the three fixed-format log exports through one shared sequence: start, batches under a
 * progress window, finish, and at most one message. The exports share no base class; the template
 * only needs them to have the same four methods.
 */
#include "exchange/FixedLogExports.h"

#include "data/Dictionary.h"
#include "exchange/FixedLineExport.h"
#include "exchange/OwnFormatExport.h"
#include "exchange/RuntimeCsvDialogs.h"
#include "exchange/SpreadsheetLogExport.h"
#include "platform/framework/ProgressWindow.h"
#include "platform/runtime/Dialogs.h"

namespace {

constexpr const char* kProgressCaption = "Processing Records";

// Runs one fixed export (FixedLineExport or SpreadsheetLogExport) under the progress window.
template <class Export> void runFixedExport(Export& exported) {
    if (exported.start()) {
        fw::ProgressWindow progress("ExportLogProgress", kProgressCaption, [&] {
            const bool done = exported.writeSome(kExportBatch);
            return fw::ProgressStep{.done = done, .percent = exported.percent()};
        });
        progress.run();
    }
    // finish() is called even when start() failed, because it then returns the reason to show.
    // After a started export it settles the file, whether the progress window ended by itself or
    // was stopped.
    const ExportOutcome outcome = exported.finish();
    if (outcome.worthTelling())
        rt::message(outcome.text, outcome.caption, outcome.failed ? rt::Icon::Stop : rt::Icon::Information,
                    rt::Button::Ok);
}

} // namespace

void ExportLogToCSVFixedFormat(const std::string& fileName) {
    FixedLineExport exported(FixedLayout::Csv, fileName, Access<ZozodLog>());
    runFixedExport(exported);
}

void ExportLogToTXTFixedFormat(const std::string& fileName) {
    FixedLineExport exported(FixedLayout::Text, fileName, Access<ZozodLog>());
    runFixedExport(exported);
}

void ExportLogToXLSFixedFormat(const std::string& fileName) {
    // The spreadsheet export is given a way to ask for a file instead of opening dialogs itself,
    // and its question goes through the same dialogs as the CSV engine's.
    SpreadsheetLogExport exported(
        fileName, Access<ZozodLog>(), [](std::string_view title, std::string_view filter) {
            return RuntimeCsvDialogs().chooseFile(
                {.title = title, .filter = filter, .startName = {}, .forSaving = true});
        });
    runFixedExport(exported);
}
