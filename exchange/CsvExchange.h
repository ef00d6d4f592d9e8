// The one way the system writes and reads its own CSV format: every export with a field chooser builds its
// lines here, and the import wizards read their files here.
//
// One object per export or import, used on one thread: each holds its own file, line and field, so exports
// and imports on different threads never share anything. The engine shows its own messages through the
// dialogs it is given and reports success through its results; it never throws at its callers.
//
// Writing one file: CsvCreateExportFile once; per line CsvNewLine, CsvAppendField per field, CsvAddLine;
// CsvCloseFile once. The file appears under its name only when CsvCloseFile succeeds; an export that is
// never closed is dropped and a file of that name stays as it was.
//
// Reading one file: CsvChooseImportFile once; CsvRewind before each pass; per line CsvReadLine, then
// CsvNextField per field, with CsvDeformatField or CsvDeformatNumber as needed; CsvEndImport at the end.
#pragma once

#include "exchange/CsvDialogs.h"
#include "exchange/CsvInputFile.h"
#include "exchange/CsvLineReader.h"
#include "exchange/CsvLineWriter.h"
#include "exchange/CsvOutputFile.h"
#include "exchange/CsvValue.h"
#include "platform/core/Picture.h"

#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

class CsvExchange {
public:
    static constexpr std::size_t kFileNameWidth = 1024;

    explicit CsvExchange(CsvDialogs& dialogs);

    // Writer side.

    // Fixes the file name (an empty name asks the user, starting on the name last used) and creates the
    // file. False when the user cancels, the file cannot be made or is one of the program's own files; then
    // no file is open.
    bool CsvCreateExportFile(std::string_view name);
    void CsvNewLine();
    // Appends one field by the kind of its picture: "@S" quoted text, "@N" the plain number, any other
    // picture the value as the picture shows it, quoted. A header field is a field name.
    void CsvAppendField(const CsvValue& value, bool isHeader, std::string_view picture);
    // Writes the line built. False when it could not be written and the user gave up: then the export is
    // dropped, and a file of that name stays as it was.
    bool CsvAddLine();
    // Finishes the file; a failure is shown, and a file of that name stays as it was.
    void CsvCloseFile();

    // Reader side.

    // Opens the file to read (an empty name asks the user until a file that is not empty opens) and returns
    // its size in bytes; 0 when no file is open.
    std::int64_t CsvChooseImportFile(std::string_view name);
    // Goes back before the first line; quickScan reads ahead for one pass from start to end.
    void CsvRewind(bool quickScan);
    // Reads the next line and returns the bytes it took in the file; 0 at the end or on a read error.
    std::int64_t CsvReadLine();
    // Cuts the next field off the line into CsvField.
    CsvFieldKind CsvNextField();
    // Turns CsvField from its shown form back into its stored form by the picture (not for "@S" and "@N"
    // pictures), once per field.
    void CsvDeformatField(std::string_view picture);
    // The number CsvField holds, read with a decimal comma or point; empty for an empty field.
    std::string CsvDeformatNumber() const;
    void CsvEndImport();

    // The field last cut off the line being read.
    std::string_view CsvField() const { return reader_.field(); }
    const std::string& CsvFileName() const { return fileName_; }
    // The line last read as it stands in the file (without its line end), and whether it was cut short.
    std::string_view CsvLineText() const { return lineRead_; }
    bool CsvLineCut() const { return lineCut_; }

private:
    void setFileName(std::string_view name);
    void showFileError(std::string_view action, const std::error_code& error);
    CsvAnswer askAfterFileError(std::string_view action, const std::error_code& error, CsvButtons buttons);
    // The size of the file opened, 0 when it is empty (it is closed again), nothing when it cannot be opened.
    std::optional<std::int64_t> openImportFile();

    // Pictures parsed once and kept: an export uses the same few for every line.
    const core::Picture& parsedPicture(std::string_view picture);
    std::string formatted(const CsvValue& value, std::string_view picture);

    static constexpr std::size_t kPicturesKept = 64;

    CsvDialogs& dialogs_;
    std::deque<core::Picture> pictures_;
    std::string fileName_;
    CsvOutputFile output_;
    CsvLineWriter writer_;
    CsvInputFile input_;
    CsvLineReader reader_;
    std::string lineRead_;
    bool deformatted_ = false;
    bool lineCut_ = false;
};
