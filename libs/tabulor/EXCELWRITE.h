// EXCELWRITE writes one worksheet as a BIFF2 spreadsheet file (".xls").
//
// Every call appends its record to the file at once; the class keeps no cells, so the caller writes the
// sheet-wide records (fonts, formats, margins, header, footer, widths, heights, grid lines, protection)
// before the cells. The open file and the queued page breaks belong to the calling thread, not to an
// object: every EXCELWRITE on one thread writes into the same sheet, and each thread writes its own.
//
// Rows and columns are counted from 1. Texts are UTF-8; they are written in Windows Latin 1, with "?" for a
// character it lacks, and cut to 255 written bytes.
//
// Results: 0, kCancelled when the caller's file-name step was cancelled, otherwise the error number
// (errno) of the failure. Writes are buffered, so a failing disk may be reported by a later call than the
// one whose record it lost; CLOSEXLSFILE reports it in any case and then leaves an existing file of the
// same name as it was. ERANGE refuses a row or column outside the sheet, and a column width over 255
// characters, a row height over 1638 points or a font over 3276 points (sizes that would wrap in their
// 16-bit fields); EDOM a number cell or margin that is not a number or is infinite; EINVAL a format number
// outside 1 to 24; EBADF a write while no sheet is open.
#pragma once

#include "libs/tabulor/CellValue.h"
#include "libs/tabulor/TabulorApi.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace tabulor {

inline constexpr int kCancelled = -1;

// The sheet's size in BIFF2.
inline constexpr int kMaxRows = 16384;
inline constexpr int kMaxColumns = 256;

// Cell types of WRITEVALUE.
inline constexpr std::int32_t WRITEINTEGER = 0; // 0 to 65535 as INTEGER, any other number as NUMBER
inline constexpr std::int32_t WRITENUMBER = 1;
inline constexpr std::int32_t WRITELABEL = 2;
inline constexpr std::int32_t WRITEFORMULA = 6; // =SUM(A1:B12) or =SUM(A1,B2,...); other texts as labels

// Record numbers of SETMARGIN.
inline constexpr std::int32_t LEFTMARGIN = 0x26;
inline constexpr std::int32_t RIGHTMARGIN = 0x27;
inline constexpr std::int32_t TOPMARGIN = 0x28;
inline constexpr std::int32_t BOTTOMMARGIN = 0x29;

inline constexpr std::size_t kFormatCount = 24;

// The caller's "choose a file name" step, asked when CREATEXLSFILE gets no name: it shows a save dialog with
// the given title and filter and answers the chosen name, or an empty text when the user cancels.
using ChooseFileName = std::function<std::string(std::string_view title, std::string_view filter)>;

// The name CREATEXLSFILE asks for when it is given none: chooseFileName with the title "Save As" and the
// filter "Excel Xls | *.xls", ".xls" added to a name without an extension; empty when the user cancels.
TABULOR_API std::string askFileName(const ChooseFileName& chooseFileName);

class TABULOR_API EXCELWRITE {
public:
    EXCELWRITE(); // fills PICTUREFORMAT with the default formats and writes nothing

    // Number formats 1 to 24 (entry N - 1 is format N); a caller may change them before WRITEFORMATS.
    std::array<std::string, kFormatCount> PICTUREFORMAT;

    // The serial date-time of a day number and a time (hundredths of a second plus one). The result lies
    // two hundredths of a second after the instant, as files written before have always had it.
    static double ORBELDATETIMETOXLS(std::int32_t date, std::int32_t time);

    // Writes the queued page breaks and the end of the sheet, closes the file and gives it its name. The
    // page-break queue is emptied whatever the outcome.
    int CLOSEXLSFILE();
    // Starts a sheet. An empty name (blanks only) asks chooseFileName, adding ".xls" to a chosen name that
    // has no extension; without chooseFileName an empty name fails with EINVAL. A file of that name is
    // replaced only when the sheet is closed complete.
    int CREATEXLSFILE(std::string_view fileName, const ChooseFileName& chooseFileName = {});
    // Queues a page break above row; written by CLOSEXLSFILE.
    int INSERTPAGEBREAK(std::int32_t row);
    int PRINTGRIDLINES(bool on);
    int PROTECTSPREADSHEET(bool on);
    int SETCOLUMNWIDTH(int firstColumn, int lastColumn, std::uint16_t widthInCharacters);
    int SETDEFAULTROWHEIGHT(std::uint16_t points);
    // Fonts are numbered in the order they are set; a cell picks one of the first four by its font bits
    // (0, 64, 128, 192). attributes: 1 bold, 2 italic.
    int SETFONT(std::string_view name, std::uint16_t points, std::int32_t attributes);
    int SETFOOTER(std::string_view text);
    int SETHEADER(std::string_view text);
    // record is LEFTMARGIN, RIGHTMARGIN, TOPMARGIN or BOTTOMMARGIN.
    int SETMARGIN(std::int32_t record, double inches);
    int SETROWHEIGHT(int row, std::uint16_t points);
    int WRITEFORMATS();
    // cellFlags: 64 locked, 128 hidden. alignment: 0 general, 1 left, 2 centred, 3 right, 4 fill.
    // format: 1 to 24. A type not listed above writes nothing.
    int WRITEVALUE(std::int32_t type, std::int32_t fontBits, std::int32_t alignment, std::int32_t cellFlags,
                   int column, int row, const CellValue& value, std::int32_t format);
};

} // namespace tabulor
