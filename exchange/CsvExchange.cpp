/*
 * Carries CSV exports and imports between the program's values, the file and the user. An export
 * is created, its lines are built with CsvNewLine and CsvAppendField and written by CsvAddLine,
 * and CsvCloseFile ends it. An import chooses a file, reads a line, steps through its fields with
 * CsvNextField, converts them where needed and ends with CsvEndImport. Both directions share
 * fileName_, which the messages quote, and a small store of parsed pictures.
 */
#include "exchange/CsvExchange.h"

#include "exchange/CsvPicture.h"
#include "exchange/ProgramFiles.h"
#include "platform/core/ErrorText.h"
#include "platform/core/FixedWidthText.h"
#include "platform/core/NumberText.h"
#include "platform/core/Picture.h"
#include "platform/core/ProgramLog.h"
#include "platform/core/ReplacingFile.h"

#include <charconv>
#include <optional>

namespace {

constexpr std::string_view kExportTitle = "Export File";
constexpr std::string_view kExportFilter = "Export Files|*.CSV|All Files|*.*";
constexpr std::string_view kImportTitle = "Import File";
constexpr std::string_view kImportFilter = "Import Files|*.CSV|All Files|*.*";
constexpr std::string_view kEmptyFileCaption = "Attention!";
constexpr std::string_view kEmptyFileText = "That file is empty!  Please pick another file.";

// A line is read with room for its longest UTF-8 form and then cut by characters.
constexpr std::size_t kMaxBytesPerCharacter = 4;

// The trailing blanks matter: askAfterFileError joins "Cannot ", the action and the name, as in
// "Cannot ADD to list.csv".
constexpr std::string_view kCreate = "CREATE ";
constexpr std::string_view kOpen = "OPEN ";
constexpr std::string_view kAddTo = "ADD to ";
constexpr std::string_view kClose = "CLOSE ";

// The value as plain text, with no picture applied: a whole number as digits, a decimal with its point.
std::string_view plainText(const CsvValue& value, std::string& scratch) {
    // Text comes back as a view of the value itself and numbers as a view of scratch, so both must
    // outlive the result.
    if (value.isText())
        return value.text();
    if (value.isWhole()) {
        // The longest 64-bit number, -9223372036854775808, takes 20 characters, so 24 leave
        // to_chars room and its error code needs no check.
        char digits[24];
        const auto result = std::to_chars(digits, digits + sizeof digits, value.whole());
        scratch.assign(digits, result.ptr);
    } else {
        scratch = core::numberToText(value.decimal());
    }
    return scratch;
}

} // namespace

CsvExchange::CsvExchange(CsvDialogs& dialogs) : dialogs_(dialogs) {}

void CsvExchange::setFileName(std::string_view name) {
    fileName_.assign(core::trimRight(core::clipText(name, kFileNameWidth)));
}

CsvAnswer CsvExchange::askAfterFileError(std::string_view action, const std::error_code& error,
                                         CsvButtons buttons) {
    std::string caption = "Cannot ";
    caption += action;
    caption += fileName_;
    // Codes of the generic category get the program's own wording; others, such as system codes on
    // Windows, have a numbering of their own and must be explained by their category.
    const std::string reason = error.category() == std::generic_category() ? core::errorText(error.value())
                                                                            : error.message();
    const std::string text =
        "Error #" + std::to_string(error.value()) + " - " + std::string(core::trimRight(reason));
    return dialogs_.message(caption, text, CsvIcon::Error, buttons);
}

void CsvExchange::showFileError(std::string_view action, const std::error_code& error) {
    askAfterFileError(action, error, CsvButtons::Ok);
}

bool CsvExchange::CsvCreateExportFile(std::string_view name) {
    if (name.empty()) {
        const std::string chosen = dialogs_.chooseFile({kExportTitle, kExportFilter, fileName_, true});
        if (chosen.empty())
            return false;
        setFileName(chosen);
    } else {
        setFileName(name);
    }
    // Checked after either way of naming the file and before create, so a refused name does not
    // reach the output.
    if (isProgramFile(fileName_)) {
        dialogs_.message(kProgramFileCaption, programFileRefusal(fileName_), CsvIcon::Error, CsvButtons::Ok);
        return false;
    }
    if (const std::error_code error = output_.create(fileName_)) {
        // A name that exists but may not be replaced cannot be opened; anything else cannot be created.
        showFileError(core::checkReplaceable(fileName_) ? kOpen : kCreate, error);
        return false;
    }
    return true;
}

const core::Picture& CsvExchange::parsedPicture(std::string_view picture) {
    picture = csvPicture(picture);
    // A picture is parsed once and found again by its text. Use the returned reference before the
    // next call, which may erase or add entries and so move the others.
    for (const core::Picture& known : pictures_) {
        if (known.text() == picture)
            return known;
    }
    // The entry added first goes, however recently it was used.
    if (pictures_.size() == kPicturesKept)
        pictures_.erase(pictures_.begin());
    return pictures_.emplace_back(picture);
}

std::string CsvExchange::formatted(const CsvValue& value, std::string_view picture) {
    const core::Picture& parsed = parsedPicture(picture);
    if (value.isText())
        return parsed.format(value.text());
    return parsed.format(value.isWhole() ? static_cast<double>(value.whole()) : value.decimal());
}

void CsvExchange::CsvNewLine() {
    writer_.newLine();
}

void CsvExchange::CsvAppendField(const CsvValue& value, bool isHeader, std::string_view picture) {
    std::string scratch;
    switch (csvPictureKind(picture)) {
    // Only this kind tells a header from data; numbers and formatted values are written alike in
    // both.
    case CsvPictureKind::Text:
        if (isHeader)
            writer_.appendHeader(plainText(value, scratch));
        else
            writer_.appendText(plainText(value, scratch));
        break;
    case CsvPictureKind::Number:
        writer_.appendNumber(plainText(value, scratch));
        break;
    case CsvPictureKind::Formatted:
        writer_.appendFormatted(formatted(value, picture));
        break;
    }
}

bool CsvExchange::CsvAddLine() {
    // Logged ahead of the loop, so retries do not repeat it.
    if (writer_.wasCut())
        core::writeLog("A line of " + fileName_ + " was cut at " + std::to_string(CsvLineWriter::kLineWidth) +
                       " characters");
    for (;;) {
        const std::error_code error = output_.append(writer_.line());
        if (!error)
            return true;
        // An answer other than Retry, even Ok, gives up the export.
        if (askAfterFileError(kAddTo, error, CsvButtons::RetryAbort) != CsvAnswer::Retry) {
            // A cut-off export must never take the place of a whole file.
            output_.abandon();
            core::writeLog("The export to " + fileName_ + " was abandoned; the file is as it was");
            return false;
        }
    }
}

void CsvExchange::CsvCloseFile() {
    if (!output_.isOpen())
        return;
    if (const std::error_code error = output_.close())
        showFileError(kClose, error);
}

std::int64_t CsvExchange::CsvChooseImportFile(std::string_view name) {
    if (!name.empty()) {
        setFileName(name);
        return openImportFile().value_or(0);
    }
    for (;;) {
        const std::string chosen = dialogs_.chooseFile({kImportTitle, kImportFilter, fileName_, false});
        if (chosen.empty())
            return 0;
        setFileName(chosen);
        const std::optional<std::int64_t> size = openImportFile();
        // The error has been shown by openImportFile. A file that fails to open ends the choice,
        // while an empty one leads back to the dialog.
        if (!size)
            return 0;
        if (*size > 0)
            return *size;
        dialogs_.message(kEmptyFileCaption, kEmptyFileText, CsvIcon::Information, CsvButtons::Ok);
    }
}

std::optional<std::int64_t> CsvExchange::openImportFile() {
    if (const std::error_code error = input_.open(fileName_)) {
        showFileError(kOpen, error);
        return std::nullopt;
    }
    if (input_.size() == 0)
        input_.close();
    return input_.size();
}

void CsvExchange::CsvRewind(bool quickScan) {
    input_.rewind(quickScan);
}

std::int64_t CsvExchange::CsvReadLine() {
    const std::size_t taken = input_.readLine(lineRead_, CsvLineReader::kLineWidth * kMaxBytesPerCharacter);
    // load stands first because || stops at the first true: behind the cut test it would be
    // skipped for a cut line, and the reader would not get that line at all.
    lineCut_ = !reader_.load(lineRead_) || input_.lastLineCut();
    if (lineCut_)
        core::writeLog("A line of " + fileName_ + " is longer than " +
                       std::to_string(CsvLineReader::kLineWidth) +
                       " characters; the rest of it was not read");
    deformatted_ = false;
    return static_cast<std::int64_t>(taken);
}

CsvFieldKind CsvExchange::CsvNextField() {
    deformatted_ = false;
    return reader_.nextField();
}

void CsvExchange::CsvDeformatField(std::string_view picture) {
    // Converts a field once, until CsvNextField or CsvReadLine clears the mark. A second pass
    // would read the number left by the first as if it were still the picture's text. The mark is
    // set for plain pictures too, so the first picture given for a field decides.
    if (deformatted_)
        return;
    deformatted_ = true;
    if (csvPictureKind(picture) != CsvPictureKind::Formatted)
        return;
    const std::optional<double> value = parsedPicture(picture).deformat(reader_.field());
    // A text the picture cannot read gives an empty field rather than a wrong value.
    reader_.setField(value ? core::numberToText(*value) : std::string());
}

std::string CsvExchange::CsvDeformatNumber() const {
    // Reads the field as it stands, converted or not, and leaves it unchanged.
    return csvNumberText(reader_.field());
}

void CsvExchange::CsvEndImport() {
    input_.close();
}
