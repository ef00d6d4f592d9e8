/*
 * Writes the alarm log into one or more sheets, using a single writer and a single scan for the
 * whole run. start settles the target, opens the scan and then the first sheet; writeSome is
 * called until it returns true; finish closes the open sheet and builds the outcome. Writer
 * failures collect in error_, while refusals and an unreadable log go straight into outcome_. row_
 * is the last row used in the current sheet, and files_ lists the sheets created so far.
 */
#include "exchange/SpreadsheetLogExport.h"

#include "exchange/ProgramFiles.h"
#include "platform/core/Clock.h"
#include "platform/core/FixedWidthText.h"
#include "platform/core/Picture.h"

namespace {

constexpr int kHeadRows = 2;
constexpr const char* kFooter = "Dalmo Zozod Vanta - belltide";

const char* const kHeadings[] = {"LOGDATE/TIME", "LOGDESC", "ALARMNO",   "ACTION CODE",
                                 "ACTION DESC",  "NOTE",    "RECURRENCE"};

// The two pictures are built once, but the date and time are read on each call, so a continuation
// sheet carries the moment it was opened.
std::string titleText() {
    static const core::Picture date("@D17");
    static const core::Picture time("@T7");
    return "Zozod Log As At " + date.format(core::today()) + " " + time.format(core::clock());
}

std::string trimmed(std::string_view text) {
    return std::string(core::trimRight(text));
}

} // namespace

std::filesystem::path continuationFile(const std::filesystem::path& first, int n) {
    std::filesystem::path next = first;
    next.replace_filename(first.stem().string() + "-" + std::to_string(n) + first.extension().string());
    return next;
}

// At least three rows are forced, so that an entry fits below the two head rows. With a limit of
// 1, row_ would start at 2 and never equal it, and the log would not be split.
SpreadsheetLogExport::SpreadsheetLogExport(std::filesystem::path target, store::FileManager<ZozodLog>& log,
                                           tabulor::ChooseFileName chooseFileName, int rowsPerSheet)
    : target_(std::move(target)), chooseFileName_(std::move(chooseFileName)),
      scan_(log, ZozodLog::KEYLogDateLogTime),
      rowsPerSheet_(std::clamp(rowsPerSheet, kHeadRows + 1, tabulor::kMaxRows)) {}

// Keeps the first failure code and reports whether the whole export is still without error, not
// just this call. A failure does not skip the calls that follow in the same method; they still
// run, but cannot replace the code.
bool SpreadsheetLogExport::check(int result) {
    if (result != 0 && error_ == 0)
        error_ = result;
    return error_ == 0;
}

bool SpreadsheetLogExport::openSheet(const std::filesystem::path& file) {
    // Tested before the file is created, and for continuation files too, since their names are
    // derived and not chosen by the user.
    if (isProgramFile(file)) {
        outcome_ = {true, kProgramFileCaption, programFileRefusal(file.string())};
        return false;
    }
    if (!check(writer_.CREATEXLSFILE(file.string())))
        return false;
    // Set only once the file exists, so finish does not close a sheet that was never created.
    open_ = true;
    files_.push_back(file);
    check(writer_.PRINTGRIDLINES(true));
    check(writer_.SETFONT("Arial", 9, 0));
    check(writer_.SETFONT("Arial", 9, 1));
    check(writer_.SETFONT("Arial", 13, 1));
    check(writer_.SETFONT("Courier", 16, 3));
    check(writer_.SETFOOTER(kFooter));
    for (const std::int32_t margin :
         {tabulor::LEFTMARGIN, tabulor::RIGHTMARGIN, tabulor::TOPMARGIN, tabulor::BOTTOMMARGIN})
        check(writer_.SETMARGIN(margin, 0.5));
    check(writer_.SETCOLUMNWIDTH(1, 1, 20));
    check(writer_.SETCOLUMNWIDTH(2, 2, 40));
    check(writer_.SETCOLUMNWIDTH(3, 4, 10));
    check(writer_.SETCOLUMNWIDTH(5, 5, 30));
    check(writer_.SETCOLUMNWIDTH(6, 6, 50));
    check(writer_.SETCOLUMNWIDTH(7, 7, 50));
    check(writer_.SETDEFAULTROWHEIGHT(14));
    check(writer_.WRITEFORMATS());
    check(writer_.WRITEVALUE(tabulor::WRITELABEL, 128, 1, 0, 1, 1, titleText(), 1));
    for (int column = 1; column <= 7; ++column)
        check(writer_.WRITEVALUE(tabulor::WRITELABEL, 64, 1, 0, column, 2, kHeadings[column - 1], 1));
    row_ = kHeadRows;
    return error_ == 0;
}

bool SpreadsheetLogExport::start() {
    if (target_.empty() && chooseFileName_) {
        target_ = tabulor::askFileName(chooseFileName_);
        if (target_.empty())
            return false;
    }
    if (target_.empty()) {
        outcome_ = {true, "Export Zozod Log", "No output file was given, so nothing was exported."};
        return false;
    }
    // The scan is started before the sheet is opened, so an unreadable log leaves no new file
    // behind and does not overwrite an existing one.
    if (!scan_.start()) {
        outcome_ = {true, "Export Zozod Log", "The alarm log cannot be read, so nothing was exported."};
        return false;
    }
    return openSheet(target_);
}

bool SpreadsheetLogExport::writeEntry(const ZozodLog& entry) {
    // With 16,384 rows a sheet takes 16,382 entries. The next one closes it, opens the "-2" file
    // (files_ holds one name, plus one) and goes into row 3 there. The check comes before writing,
    // so a log that exactly fills a sheet starts no empty one.
    if (row_ == rowsPerSheet_) {
        check(writer_.PROTECTSPREADSHEET(false));
        check(writer_.CLOSEXLSFILE());
        // Cleared before the next sheet is opened; if that fails, finish will not close the old
        // one a second time.
        open_ = false;
        if (error_ != 0 || !openSheet(continuationFile(target_, static_cast<int>(files_.size()) + 1)))
            return false;
    }
    const int row = ++row_;
    // Date and time are joined into one number for a single cell.
    check(writer_.WRITEVALUE(tabulor::WRITENUMBER, 0, 1, 0, 1, row,
                             tabulor::EXCELWRITE::ORBELDATETIMETOXLS(entry.LogDate, entry.LogTime), 21));
    check(writer_.WRITEVALUE(tabulor::WRITELABEL, 0, 1, 0, 2, row, trimmed(entry.LogDesc), 1));
    check(writer_.WRITEVALUE(tabulor::WRITENUMBER, 0, 3, 0, 3, row, entry.ZozodNo, 1));
    check(writer_.WRITEVALUE(tabulor::WRITEINTEGER, 0, 2, 0, 4, row, entry.Action, 1));
    check(writer_.WRITEVALUE(tabulor::WRITELABEL, 0, 1, 0, 5, row, trimmed(entry.ActionDesc), 1));
    check(writer_.WRITEVALUE(tabulor::WRITELABEL, 0, 1, 0, 6, row, trimmed(entry.Note), 1));
    check(writer_.WRITEVALUE(tabulor::WRITELABEL, 0, 1, 0, 7, row, trimmed(entry.RecurrenceDesc), 1));
    return error_ == 0;
}

bool SpreadsheetLogExport::writeSome(int batch) {
    for (int i = 0; i < batch; ++i) {
        const ZozodLog* entry = scan_.next();
        // The end of the log and a failed entry both end the export here; finish tells them apart.
        // The failed entry is not counted in written_.
        if (!entry || !writeEntry(*entry))
            return true;
        ++written_;
    }
    return false;
}

ExportOutcome SpreadsheetLogExport::finish() {
    // A sheet left open by a failure is closed as well, and an error from closing still reaches
    // the outcome below.
    if (open_) {
        check(writer_.PROTECTSPREADSHEET(false));
        check(writer_.CLOSEXLSFILE());
        open_ = false;
    }
    // A refusal comes first because it leaves error_ at 0 and would otherwise pass for success.
    if (outcome_.failed)
        return outcome_;
    const std::string name = (files_.empty() ? target_ : files_.back()).string();
    if (error_ != 0)
        return {true, "Cannot write " + name,
                "The export stopped after " + std::to_string(written_) + " entries.\n" +
                    exportErrorText(error_)};
    if (files_.size() > 1) {
        std::string text = "The log has more entries than one sheet holds (" + std::to_string(rowsPerSheet_) +
                           " rows), so it goes on in:";
        // Starts at 1 because the first file is the one the user already knows.
        for (std::size_t i = 1; i < files_.size(); ++i)
            text += "\n" + files_[i].string();
        return {false, "Export Zozod Log", text};
    }
    // Also reached after a cancelled file choice, which sets neither an error nor a message.
    return {};
}
