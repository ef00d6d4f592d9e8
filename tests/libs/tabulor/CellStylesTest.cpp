// Cells name their style (XF record) by number, so readers that look styles up see what the cell carries.
#include "libs/tabulor/EXCELWRITE.h"
#include "tests/libs/tabulor/SheetBytes.h"
#include "tests/support/TempDataFolder.h"

#include <gtest/gtest.h>

#include <functional>

using namespace tabulor;
using namespace tabulor_test;

namespace {

// Runs the given calls between creating and closing a sheet and returns the records they caused.
// The file is read only after the close, since sheetBody() cuts off a closing record that must be
// there.
std::vector<Record> sheetRecords(const std::function<void(EXCELWRITE&)>& write) {
    testing_support::TempDataFolder folder;
    EXCELWRITE xls;
    EXPECT_EQ(xls.CREATEXLSFILE(folder.file("styles.xls").string()), 0);
    write(xls);
    EXPECT_EQ(xls.CLOSEXLSFILE(), 0);
    return records(sheetBody(fileBytes(folder.file("styles.xls"))));
}

// Keeps file order, so an index into the result is the order in which the records were written.
std::vector<std::string> bodiesOf(const std::vector<Record>& all, std::uint16_t number) {
    std::vector<std::string> bodies;
    for (const Record& r : all)
        if (r.number == number)
            bodies.push_back(asHex(r.body));
    return bodies;
}

TEST(XlsCellStyles, EachSetOfAttributesIsOneStyleAndCellsNameIt) {
    struct Cell {
        std::int32_t fontBits, alignment, flags, format;
        std::string attributes; // as written in the cell
    };
    // In the first attribute byte the low six bits are the style number and the high bits the
    // flags: 64 + 1 is 41, 128 + 3 is 83. The second joins font and format: font bits 128 plus
    // format 21 - 1 = 20 give 94. The third is the alignment.
    const std::vector<Cell> cells{
        {128, 3, 64, 21, "41 94 03"}, // bold title font, date format, locked, right: the first style after XF 0
        {0, 1, 0, 1, "02 00 01"},
        {128, 3, 64, 21, "41 94 03"}, // the same attributes name the same style
        {0, 0, 0, 1, "00 00 00"},     // plain cells name XF 0
        {64, 1, 128, 2, "83 41 01"},  // hidden keeps its bit beside the style number
    };
    const auto written = sheetRecords([&](EXCELWRITE& xls) {
        // One cell a row, so the label records come back in the order of the list.
        int row = 1;
        for (const Cell& c : cells)
            EXPECT_EQ(xls.WRITEVALUE(WRITELABEL, c.fontBits, c.alignment, c.flags, 1, row++, "x", c.format), 0);
    });
    // Font, 0, format with the protection bits, alignment.
    EXPECT_EQ(bodiesOf(written, 0x43),
              (std::vector<std::string>{"00 00 00 00", "02 00 54 03", "00 00 00 01", "01 00 81 01"}));
    // Five cells give four styles: XF 0, which is there for plain cells, and three sets in order
    // of first use.
    std::vector<std::string> labels = bodiesOf(written, 0x04);
    ASSERT_EQ(labels.size(), cells.size());
    // Row and column take the first four bytes, twelve characters of hex with the spaces, and the
    // three attribute bytes the next eight.
    for (std::size_t i = 0; i < cells.size(); ++i)
        EXPECT_EQ(labels[i].substr(12, 8), cells[i].attributes) << i;
}

TEST(XlsCellStyles, StylesComeBeforeTheFirstRecordThatNamesOne) {
    struct Case {
        const char* name;
        std::function<void(EXCELWRITE&)> write;
        std::vector<std::uint16_t> order;
    };
    // 0x43 is the style record. A width puts its 0x24 where the call was made, but its 0x7D waits
    // until after the styles. In "cell first" the label's style also stands before the integer
    // cell, although the label is written later. With neither cells nor widths no style is
    // written.
    const std::vector<Case> cases{
        {"width first",
         [](EXCELWRITE& x) {
             x.SETFONT("Arial", 9, 0);
             x.SETCOLUMNWIDTH(1, 1, 20);
             x.WRITEFORMATS();
             x.WRITEVALUE(WRITENUMBER, 0, 1, 0, 1, 1, 2, 3);
         },
         {0x31, 0x45, 0x24, 0x1F, 0x43, 0x43, 0x7D, 0x03}},
        {"cell first",
         [](EXCELWRITE& x) {
             x.PRINTGRIDLINES(true);
             x.WRITEVALUE(WRITEINTEGER, 0, 0, 0, 1, 1, 2, 1);
             x.WRITEVALUE(WRITELABEL, 0, 2, 0, 2, 1, "b", 1);
         },
         {0x2B, 0x43, 0x43, 0x02, 0x04}},
        {"widths and no cells",
         [](EXCELWRITE& x) {
             x.SETCOLUMNWIDTH(1, 2, 20);
             x.PRINTGRIDLINES(true);
         },
         {0x24, 0x2B, 0x43, 0x7D}},
        {"no cells and no widths", [](EXCELWRITE& x) { x.PRINTGRIDLINES(true); }, {0x2B}},
    };
    for (const Case& c : cases) {
        const auto written = sheetRecords(c.write);
        std::vector<std::uint16_t> numbers; // without the 24 FORMAT records
        for (const Record& r : written)
            if (r.number != 0x1E)
                numbers.push_back(r.number);
        EXPECT_EQ(numbers, c.order) << c.name;
    }
}

TEST(XlsCellStyles, StylesPastTheSixBitsAreNamedByTheRecordBeforeTheCell) {
    // More than six bits can number. Alignment and format follow from i / 24 and i % 24, so no two
    // sets are equal, and an alignment of at least 1 keeps them from being plain. For i = 69 they
    // are font bits 64, alignment 3 and format 22.
    constexpr int kStyles = 70;
    const auto written = sheetRecords([](EXCELWRITE& xls) {
        // Fonts, formats and alignments make 70 sets of attributes, none of them plain.
        for (int i = 0; i < kStyles; ++i)
            EXPECT_EQ(xls.WRITEVALUE(WRITENUMBER, (i % 4) * 64, 1 + i / 24, 0, 1, i + 1, i, 1 + i % 24), 0);
        EXPECT_EQ(xls.WRITEVALUE(WRITENUMBER, 0, 1, 0, 2, 1, 0, 1), 0); // the first style again
    });
    // The extra one is XF 0, written although no cell here is plain.
    EXPECT_EQ(bodiesOf(written, 0x43).size(), static_cast<std::size_t>(kStyles + 1));
    std::optional<std::uint16_t> named; // by the IXFE record just before
    int cell = 0;
    for (const Record& r : written) {
        if (r.number == 0x44) {
            // The number is stored low byte first; the casts keep bytes above 0x7F from turning
            // negative.
            named = static_cast<std::uint16_t>(static_cast<std::uint8_t>(r.body[0]) |
                                               static_cast<std::uint8_t>(r.body[1]) << 8);
            continue;
        }
        if (r.number != 0x03)
            continue;
        // Styles are numbered from 1 in order of first use, so cell 0 has style 1 and cell 69
        // style 70. The last cell repeats style 1.
        const int style = cell < kStyles ? cell + 1 : 1;
        const int slot = static_cast<std::uint8_t>(r.body[4]) & 0x3F;
        // Style 62 is the last to fit in the cell. From 63 on the six bits hold 63, which sends
        // the reader to the record before the cell.
        if (style < 63) {
            EXPECT_EQ(slot, style) << cell;
            EXPECT_FALSE(named) << cell;
        } else {
            EXPECT_EQ(slot, 63) << cell;
            EXPECT_EQ(named, style) << cell;
        }
        // Each such record counts for one cell only. The closing cell with style 1 must again come
        // without one.
        named.reset();
        ++cell;
    }
    // Without this the test would pass if no cell records were found.
    EXPECT_EQ(cell, kStyles + 1);
}

} // namespace
