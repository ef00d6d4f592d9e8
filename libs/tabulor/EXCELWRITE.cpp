#include "libs/tabulor/EXCELWRITE.h"

#include "libs/tabulor/BiffRecord.h"
#include "libs/tabulor/CellStyles.h"
#include "libs/tabulor/SumFormula.h"
#include "libs/tabulor/XlsOutputFile.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <filesystem>
#include <optional>
#include <utility>
#include <vector>

namespace tabulor {
namespace {

namespace record {
constexpr std::uint16_t kInteger = 0x02;
constexpr std::uint16_t kNumber = 0x03;
constexpr std::uint16_t kLabel = 0x04;
constexpr std::uint16_t kFormula = 0x06;
constexpr std::uint16_t kRow = 0x08;
constexpr std::uint16_t kBof = 0x09;
constexpr std::uint16_t kEof = 0x0A;
constexpr std::uint16_t kProtect = 0x12;
constexpr std::uint16_t kHeader = 0x14;
constexpr std::uint16_t kFooter = 0x15;
constexpr std::uint16_t kHorizontalPageBreaks = 0x1B;
constexpr std::uint16_t kFormat = 0x1E;
constexpr std::uint16_t kFormatCount = 0x1F;
constexpr std::uint16_t kColumnWidth = 0x24;
constexpr std::uint16_t kDefaultRowHeight = 0x25;
constexpr std::uint16_t kPrintGridLines = 0x2B;
constexpr std::uint16_t kFont = 0x31;
constexpr std::uint16_t kCodePage = 0x42;
constexpr std::uint16_t kFontColor = 0x45;
constexpr std::uint16_t kColumnInfo = 0x7D;
} // namespace record

constexpr std::uint16_t kBiffVersion = 7;
constexpr std::uint16_t kWorksheet = 0x10;
constexpr std::uint16_t kWindowsLatin1 = 0x8001;
constexpr std::uint16_t kAutomaticColour = 0x7FFF;
constexpr std::uint16_t kTwipsPerPoint = 20;
constexpr std::uint16_t kColumnWidthUnitsPerCharacter = 256;
// Sizes kept in 16 bits; a row height keeps its top bit for "not the default height".
constexpr std::uint32_t kMaxSize16 = 0xFFFF;
constexpr std::uint32_t kMaxRowHeightTwips = 0x7FFF;
constexpr std::uint8_t kRecalculateOnLoad = 0x02;
// Files have always announced 23 formats although 24 follow; readers take the FORMAT records as they come.
constexpr std::uint16_t kAnnouncedFormatCount = 23;

constexpr std::int32_t kDayOfSerialZero = 36161; // 30 December 1899
constexpr std::int64_t kHundredthsPerDay = 8640000;

constexpr std::string_view kSaveDialogTitle = "Save As";
constexpr std::string_view kSaveDialogFilter = "Excel Xls | *.xls";
constexpr std::string_view kDefaultExtension = ".xls";

constexpr std::array<std::string_view, kFormatCount> kDefaultFormats = {
    "General",
    "0",
    "0.00",
    "#,##0",
    "#,##0.00",
    R"(#,##0\ "$";\-#,##0\ "$")",
    R"(#,##0\ "$";[Red]\-#,##0\ "$")",
    R"(#,##0.00\ "$";\-#,##0.00\ "$")",
    R"(#,##0.00\ "$";[Red]\-#,##0.00\ "$")",
    "0%",
    "0.00%",
    "0.00E+00",
    "dd/mm/yy",
    R"(dd/\ mmm\ yy)",
    R"(dd/\ mmm)",
    R"(mmm\ yy)",
    R"(h:mm\ AM/PM)",
    R"(h:mm:ss\ AM/PM)",
    "hh:mm",
    "hh:mm:ss",
    R"(dd/mm/yy\ hh:mm)",
    "##0.0E+0",
    "mm:ss",
    "@",
};

// What belongs to the calling thread: its open sheet, its queued page breaks, and the styles its cells use with
// the column records that name them. Readers look a style up when they meet a record naming it, and read a
// style's font and format as they stand then, so the styles go in when the sheet is closed: after the fonts
// and formats, before the first cell (or at the end of a sheet without cells), the column records after them.
struct ThreadSheet {
    XlsOutputFile file;
    std::vector<std::uint16_t> pageBreaks; // rows counted from 0
    CellStyles styles;
    std::string columnInfo;
    std::optional<std::uint64_t> firstCellAt;

    void startOver() {
        styles = {};
        columnInfo.clear();
        firstCellAt.reset();
    }
};

ThreadSheet& threadSheet() {
    thread_local ThreadSheet sheet;
    return sheet;
}

int writeRecord(BiffRecord& r) {
    return threadSheet().file.write(r.finished());
}

bool isRow(std::int64_t row) {
    return row >= 1 && row <= kMaxRows;
}
bool isColumn(std::int64_t column) {
    return column >= 1 && column <= kMaxColumns;
}

// The start of a cell record, to be written next; a style numbered past the six bits of the attribute byte
// has its IXFE record written first.
BiffRecord cellRecord(std::uint16_t number, int column, int row, const CellAttributes& attributes) {
    ThreadSheet& sheet = threadSheet();
    if (!sheet.firstCellAt)
        sheet.firstCellAt = sheet.file.size();
    const StyledCell styled = sheet.styles.style(attributes);
    if (!styled.indexRecord.empty())
        sheet.file.write(styled.indexRecord); // a failure stays with the file and answers the cell's write
    BiffRecord r(number);
    r.u16(static_cast<std::uint16_t>(row - 1)).u16(static_cast<std::uint16_t>(column - 1));
    r.u8(styled.attributes.flags).u8(styled.attributes.fontAndFormat).u8(styled.attributes.alignment);
    return r;
}

int writeInteger(int column, int row, const CellAttributes& attributes, double value) {
    const double whole = std::trunc(value);
    // INTEGER holds an unsigned 16-bit value; anything else would come back as another number.
    if (!(whole >= 0 && whole <= 0xFFFF)) {
        BiffRecord r = cellRecord(record::kNumber, column, row, attributes);
        return writeRecord(r.f64(whole));
    }
    BiffRecord r = cellRecord(record::kInteger, column, row, attributes);
    return writeRecord(r.u16(static_cast<std::uint16_t>(whole)));
}

int writeLabel(int column, int row, const CellAttributes& attributes, std::string_view text) {
    std::string written = clippedSheetText(text);
    if (written.empty())
        written = " ";
    BiffRecord r = cellRecord(record::kLabel, column, row, attributes);
    return writeRecord(r.shortText(written));
}

int writeFormula(int column, int row, const CellAttributes& attributes, const std::string& text) {
    const auto formula = SumFormula::parse(withoutTrailingBlanks(text), column);
    if (!formula)
        return writeLabel(column, row, attributes, text);
    BiffRecord r = cellRecord(record::kFormula, column, row, attributes);
    r.f64(0.0).u8(kRecalculateOnLoad).u8(formula->tokenLength());
    formula->appendTokens(r);
    return writeRecord(r);
}

int writeTextRecord(std::uint16_t number, std::string_view text) {
    BiffRecord r(number);
    return writeRecord(r.shortText(clippedSheetText(text)));
}

int writeFlagRecord(std::uint16_t number, bool on) {
    BiffRecord r(number);
    return writeRecord(r.u16(on ? 1 : 0));
}

} // namespace

std::string askFileName(const ChooseFileName& chooseFileName) {
    std::string name(withoutTrailingBlanks(chooseFileName(kSaveDialogTitle, kSaveDialogFilter)));
    if (!name.empty() && std::filesystem::path(name).filename().string().find('.') == std::string::npos)
        name += kDefaultExtension;
    return name;
}

EXCELWRITE::EXCELWRITE() {
    std::copy(kDefaultFormats.begin(), kDefaultFormats.end(), PICTUREFORMAT.begin());
}

double EXCELWRITE::ORBELDATETIMETOXLS(std::int32_t date, std::int32_t time) {
    // One division of an exact count of hundredths gives the double nearest the exact decimal result.
    const std::int64_t hundredths =
        (static_cast<std::int64_t>(date) - kDayOfSerialZero) * kHundredthsPerDay + time + 1;
    return static_cast<double>(hundredths) / static_cast<double>(kHundredthsPerDay);
}

int EXCELWRITE::CLOSEXLSFILE() {
    ThreadSheet& sheet = threadSheet();
    std::vector<std::uint16_t> breaks = std::exchange(sheet.pageBreaks, {});
    std::string styles = sheet.styles.records() + sheet.columnInfo;
    const std::optional<std::uint64_t> firstCellAt = sheet.firstCellAt;
    const bool styled = firstCellAt || !sheet.columnInfo.empty();
    sheet.startOver();
    if (!sheet.file.isOpen())
        return EBADF;
    std::string tail;
    if (!breaks.empty()) {
        std::sort(breaks.begin(), breaks.end());
        BiffRecord r(record::kHorizontalPageBreaks);
        r.u16(static_cast<std::uint16_t>(breaks.size()));
        for (std::uint16_t row : breaks)
            r.u16(row);
        tail = r.finished();
    }
    tail += BiffRecord(record::kEof).finished();
    const std::uint64_t stylesAt = firstCellAt.value_or(sheet.file.size());
    const int written = sheet.file.write(tail);
    const int committed = sheet.file.commit(stylesAt, styled ? styles : std::string());
    return written != 0 ? written : committed;
}

int EXCELWRITE::CREATEXLSFILE(std::string_view fileName, const ChooseFileName& chooseFileName) {
    std::string name(withoutTrailingBlanks(fileName));
    if (name.empty()) {
        if (!chooseFileName)
            return EINVAL;
        name = askFileName(chooseFileName);
        if (name.empty())
            return kCancelled;
    }
    ThreadSheet& sheet = threadSheet();
    XlsOutputFile& file = sheet.file;
    if (const int created = file.create(name); created != 0)
        return created;
    // Cells refused while no sheet was open leave no styles to this one.
    sheet.startOver();
    std::string head = BiffRecord(record::kBof).u16(kBiffVersion).u16(kWorksheet).finished();
    head += BiffRecord(record::kCodePage).u16(kWindowsLatin1).finished();
    // Written through at once, so that a file that cannot take even its first bytes fails here.
    int error = file.write(head);
    if (error == 0)
        error = file.flush();
    if (error != 0)
        file.commit(); // throws the sheet away and leaves no file open
    return error;
}

int EXCELWRITE::INSERTPAGEBREAK(std::int32_t row) {
    std::vector<std::uint16_t>& breaks = threadSheet().pageBreaks;
    // The queue may hold a row twice; the cap keeps the record's length within its 16 bits.
    if (!isRow(row) || breaks.size() >= static_cast<std::size_t>(kMaxRows))
        return ERANGE;
    breaks.push_back(static_cast<std::uint16_t>(row - 1));
    return 0;
}

int EXCELWRITE::PRINTGRIDLINES(bool on) {
    return writeFlagRecord(record::kPrintGridLines, on);
}

int EXCELWRITE::PROTECTSPREADSHEET(bool on) {
    return writeFlagRecord(record::kProtect, on);
}

int EXCELWRITE::SETCOLUMNWIDTH(int firstColumn, int lastColumn, std::uint16_t widthInCharacters) {
    if (!isColumn(firstColumn) || !isColumn(lastColumn) ||
        widthInCharacters > kMaxSize16 / kColumnWidthUnitsPerCharacter)
        return ERANGE;
    const auto width = static_cast<std::uint16_t>(widthInCharacters * kColumnWidthUnitsPerCharacter);
    const auto first = static_cast<std::uint8_t>(firstColumn - 1);
    const auto last = static_cast<std::uint8_t>(lastColumn - 1);
    ThreadSheet& sheet = threadSheet();
    BiffRecord columnWidth(record::kColumnWidth);
    const int written = writeRecord(columnWidth.u8(first).u8(last).u16(width));
    // Some readers take widths only from the later COLINFO record, which names the column's style (XF 0).
    if (written == 0)
        sheet.columnInfo +=
            BiffRecord(record::kColumnInfo).u16(first).u16(last).u16(width).u16(0).u16(0).u16(0).finished();
    return written;
}

int EXCELWRITE::SETDEFAULTROWHEIGHT(std::uint16_t points) {
    if (points > kMaxRowHeightTwips / kTwipsPerPoint)
        return ERANGE;
    BiffRecord r(record::kDefaultRowHeight);
    return writeRecord(r.u16(static_cast<std::uint16_t>(points * kTwipsPerPoint)));
}

int EXCELWRITE::SETFONT(std::string_view name, std::uint16_t points, std::int32_t attributes) {
    if (points > kMaxSize16 / kTwipsPerPoint)
        return ERANGE;
    BiffRecord font(record::kFont);
    font.u16(static_cast<std::uint16_t>(points * kTwipsPerPoint));
    font.u8(static_cast<std::uint8_t>(attributes & 0xFF)).u8(0).shortText(clippedSheetText(name));
    std::string records = font.finished();
    records += BiffRecord(record::kFontColor).u16(kAutomaticColour).finished();
    return threadSheet().file.write(records);
}

int EXCELWRITE::SETFOOTER(std::string_view text) {
    return writeTextRecord(record::kFooter, text);
}

int EXCELWRITE::SETHEADER(std::string_view text) {
    return writeTextRecord(record::kHeader, text);
}

int EXCELWRITE::SETMARGIN(std::int32_t recordNumber, double inches) {
    if (!std::isfinite(inches))
        return EDOM;
    BiffRecord r(static_cast<std::uint16_t>(recordNumber));
    return writeRecord(r.f64(inches));
}

int EXCELWRITE::SETROWHEIGHT(int row, std::uint16_t points) {
    if (!isRow(row) || points > kMaxRowHeightTwips / kTwipsPerPoint)
        return ERANGE;
    BiffRecord r(record::kRow);
    r.u16(static_cast<std::uint16_t>(row - 1)).u16(0).u16(kMaxColumns);
    r.u16(static_cast<std::uint16_t>(points * kTwipsPerPoint)).u16(0).u8(0).u16(0);
    return writeRecord(r);
}

int EXCELWRITE::WRITEFORMATS() {
    std::string records = BiffRecord(record::kFormatCount).u16(kAnnouncedFormatCount).finished();
    for (const std::string& format : PICTUREFORMAT)
        records += BiffRecord(record::kFormat).shortText(sheetText(format)).finished();
    return threadSheet().file.write(records);
}

int EXCELWRITE::WRITEVALUE(std::int32_t type, std::int32_t fontBits, std::int32_t alignment,
                           std::int32_t cellFlags, int column, int row, const CellValue& value,
                           std::int32_t format) {
    if (!isColumn(column) || !isRow(row))
        return ERANGE;
    if (format < 1 || format > static_cast<std::int32_t>(kFormatCount))
        return EINVAL;
    // A sheet cannot hold a number that is not one; readers show such a cell as an error or as garbage.
    if ((type == WRITEINTEGER || type == WRITENUMBER) && !std::isfinite(value.number()))
        return EDOM;
    const CellAttributes attributes{static_cast<std::uint8_t>(cellFlags),
                                    static_cast<std::uint8_t>(fontBits + format - 1),
                                    static_cast<std::uint8_t>(alignment)};
    switch (type) {
    case WRITEINTEGER:
        return writeInteger(column, row, attributes, value.number());
    case WRITENUMBER: {
        BiffRecord r = cellRecord(record::kNumber, column, row, attributes);
        return writeRecord(r.f64(value.number()));
    }
    case WRITELABEL:
        return writeLabel(column, row, attributes, value.text());
    case WRITEFORMULA:
        return writeFormula(column, row, attributes, value.text());
    default:
        return 0;
    }
}

} // namespace tabulor
