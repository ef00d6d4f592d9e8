// The exact bytes of the records a sheet is made of.
#include "libs/tabulor/EXCELWRITE.h"
#include "tests/libs/tabulor/SheetBytes.h"
#include "tests/support/TempDataFolder.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <functional>
#include <limits>
#include <ostream>
#include <thread>

using namespace tabulor;
using namespace tabulor_test;

namespace {

// Writes one sheet to a fresh folder and hands back the bytes between its opening records and its end,
// without the cell styles (which have tests of their own) or with them.
class SheetWriting {
public:
    // For tests that compare cell records only. The XF records depend on the cells' formats and
    // would otherwise stand among the expected bytes.
    std::string body(const std::function<void(EXCELWRITE&)>& write) const {
        return withoutStyles(bodyWithStyles(write));
    }
    // The file is read only after the close, because the sheet is not under its name before that.
    // The checks are EXPECTs, since a GoogleTest ASSERT cannot be used in a function that returns
    // a value.
    std::string bodyWithStyles(const std::function<void(EXCELWRITE&)>& write) const {
        // The name is the same on each call, so a second sheet from the same object replaces the
        // first.
        const auto file = folder_.file("sheet.xls");
        EXCELWRITE xls;
        EXPECT_EQ(xls.CREATEXLSFILE(file.string()), 0);
        write(xls);
        EXPECT_EQ(xls.CLOSEXLSFILE(), 0);
        return sheetBody(fileBytes(file));
    }

private:
    testing_support::TempDataFolder folder_;
};

TEST(XlsSheetRecords, OpensWithBofAndCodePageAndEndsWithEof) {
    testing_support::TempDataFolder folder;
    EXCELWRITE xls;
    ASSERT_EQ(xls.CREATEXLSFILE(folder.file("empty.xls").string()), 0);
    ASSERT_EQ(xls.CLOSEXLSFILE(), 0);
    // Three records, each a 16-bit number, a 16-bit body length and the body, low byte first: 09
    // with 4 bytes, 42 with 2 bytes, and 0A with none. That is 18 bytes for a sheet without
    // content, and no style is declared when no cell is written.
    EXPECT_EQ(asHex(fileBytes(folder.file("empty.xls"))),
              "09 00 04 00 07 00 10 00 42 00 02 00 01 80 0A 00 00 00");
}

struct CellCase {
    const char* name;
    std::int32_t type;
    std::int32_t fontBits, alignment, cellFlags;
    // Counted from 1 and given column first. The record holds the row first and counts both from
    // 0, so column 2, row 3 becomes "02 00 01 00".
    int column, row;
    CellValue value;
    // Counted from 1 and stored less one, in the same byte as the font bits. Format 21 with font
    // bits 64 gives 20 + 64 = 84, hex 54.
    std::int32_t format;
    // The full record with its header. In the attributes case the first attribute byte is 41 hex:
    // the cell flags 64 plus 1 in the low bits, where BIFF2 keeps the index of the cell's XF
    // record.
    std::string expectedHex;
};

void PrintTo(const CellCase& c, std::ostream* out) {
    *out << c.name;
}

class XlsCellRecords : public ::testing::TestWithParam<CellCase> {};

TEST_P(XlsCellRecords, AreWrittenByteForByte) {
    const CellCase& c = GetParam();
    const std::string body = SheetWriting().body([&](EXCELWRITE& xls) {
        EXPECT_EQ(
            xls.WRITEVALUE(c.type, c.fontBits, c.alignment, c.cellFlags, c.column, c.row, c.value, c.format),
            0);
    });
    // Both sides pass through asHex, so a failure shows readable hex, and the way the expected
    // text is spaced or split over lines does not matter.
    EXPECT_EQ(asHex(body), asHex(hexBytes(c.expectedHex)));
}

// An integer is cut toward zero first and then stored in 16 unsigned bits if it fits. 65535 is the
// last that does; 70000.7 becomes the double 70000 and -1 the double -1. In a formula, 25 marks an
// area and 24 a single cell. Their 16-bit rows count from 0 and have the two top bits set for
// relative references, so row 999 is 998 = 03E6 and is written as "E6 C3". An area without letters
// takes the column of its own cell: 02 in column 3, 0B in column 12.
INSTANTIATE_TEST_SUITE_P(
    Xls, XlsCellRecords,
    ::testing::Values(
        CellCase{"EmptyLabelIsOneSpace", WRITELABEL, 0, 1, 0, 1, 1, "", 1,
                 "04 00 09 00 00 00 00 00 01 00 01 01 20"},
        CellCase{"LabelLosesTrailingBlanks", WRITELABEL, 0, 1, 0, 1, 1, "Hi   ", 1,
                 "04 00 0A 00 00 00 00 00 01 00 01 02 48 69"},
        CellCase{"LabelOfBlanksOnlyIsOneSpace", WRITELABEL, 0, 0, 0, 1, 1, "    ", 1,
                 "04 00 09 00 00 00 00 00 00 00 00 01 20"},
        CellCase{"Utf8LabelInWindowsLatin1", WRITELABEL, 0, 0, 0, 1, 1, "Caf\xC3\xA9 \xE2\x82\xAC", 1,
                 "04 00 0E 00 00 00 00 00 00 00 00 06 43 61 66 E9 20 80"},
        CellCase{"CharactersLatin1LacksBecomeQuestionMarks", WRITELABEL, 0, 0, 0, 1, 1,
                 "\xE6\x97\xA5\xE6\x9C\xAC x \xFF", 1,
                 "04 00 0E 00 00 00 00 00 00 00 00 06 3F 3F 20 78 20 3F"},
        CellCase{"AttributesCarryFontFormatFlagsAndAlignment", WRITELABEL, 64, 3, 64, 2, 3, "a", 21,
                 "04 00 09 00 02 00 01 00 41 54 03 01 61"},
        CellCase{"NumberAsDouble", WRITENUMBER, 0, 0, 0, 3, 2, 1.5, 1,
                 "03 00 0F 00 01 00 02 00 00 00 00 00 00 00 00 00 00 F8 3F"},
        CellCase{"NumberReadFromText", WRITENUMBER, 0, 0, 0, 1, 1, " 1.5 ", 1,
                 "03 00 0F 00 00 00 00 00 00 00 00 00 00 00 00 00 00 F8 3F"},
        CellCase{"IntegerAs16Bits", WRITEINTEGER, 0, 2, 0, 4, 2, 300, 1,
                 "02 00 09 00 01 00 03 00 01 00 02 2C 01"},
        CellCase{"IntegerTruncatedTowardZero", WRITEINTEGER, 0, 0, 0, 1, 1, 3.9, 1,
                 "02 00 09 00 00 00 00 00 00 00 00 03 00"},
        CellCase{"IntegerReadFromText", WRITEINTEGER, 0, 0, 0, 1, 1, "42", 1,
                 "02 00 09 00 00 00 00 00 00 00 00 2A 00"},
        CellCase{"LargestInteger", WRITEINTEGER, 0, 0, 0, 1, 1, 65535, 1,
                 "02 00 09 00 00 00 00 00 00 00 00 FF FF"},
        CellCase{"IntegerAbove16BitsIsANumber", WRITEINTEGER, 0, 0, 0, 1, 1, 70000.7, 1,
                 "03 00 0F 00 00 00 00 00 00 00 00 00 00 00 00 00 17 F1 40"},
        CellCase{"NegativeIntegerIsANumber", WRITEINTEGER, 0, 0, 0, 1, 1, -1, 1,
                 "03 00 0F 00 00 00 00 00 00 00 00 00 00 00 00 00 00 F0 BF"},
        CellCase{"SerialDateOfDaySerialZeroAtMidnight", WRITENUMBER, 0, 1, 0, 1, 1,
                 EXCELWRITE::ORBELDATETIMETOXLS(36161, 1), 21,
                 "03 00 0F 00 00 00 00 00 01 14 01 35 20 DF A4 A4 11 8F 3E"},
        CellCase{"SumOverAnArea", WRITEFORMULA, 0, 0, 0, 3, 5, "=SUM(A1:B3)", 1,
                 "06 00 1B 00 04 00 02 00 00 00 00 00 00 00 00 00 00 00 00 02 0A "
                 "25 00 C0 02 C0 00 01 19 10 00"},
        CellCase{"AreaWithoutLettersTakesTheCellsColumn", WRITEFORMULA, 0, 0, 0, 3, 5, "=SUM(1:3)", 1,
                 "06 00 1B 00 04 00 02 00 00 00 00 00 00 00 00 00 00 00 00 02 0A "
                 "25 00 C0 02 C0 02 02 19 10 00"},
        CellCase{"CellsColumnIsWholeFromTheEleventhColumnOn", WRITEFORMULA, 0, 0, 0, 12, 5, "=SUM(1:3)", 1,
                 "06 00 1B 00 04 00 0B 00 00 00 00 00 00 00 00 00 00 00 00 02 0A "
                 "25 00 C0 02 C0 0B 0B 19 10 00"},
        CellCase{"LowerCaseColumnLetters", WRITEFORMULA, 0, 0, 0, 3, 5, "=SUM(a1:c999)", 1,
                 "06 00 1B 00 04 00 02 00 00 00 00 00 00 00 00 00 00 00 00 02 0A "
                 "25 00 C0 E6 C3 00 02 19 10 00"},
        CellCase{"FormulaLosesTrailingBlanks", WRITEFORMULA, 0, 0, 0, 3, 5, "=SUM(A1:B3)  ", 1,
                 "06 00 1B 00 04 00 02 00 00 00 00 00 00 00 00 00 00 00 00 02 0A "
                 "25 00 C0 02 C0 00 01 19 10 00"},
        CellCase{"SumOfAList", WRITEFORMULA, 0, 0, 0, 1, 1, "=SUM(A1,A2,A3)", 1,
                 "06 00 20 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 02 0F "
                 "24 00 C0 00 24 01 C0 00 24 02 C0 00 42 03 04"}),
    [](const auto& info) { return std::string(info.param.name); });

// Texts that look like formulas but fall outside the accepted forms. They are no error: the call
// returns 0 and the cell shows the text.
class XlsFormulasWrittenAsLabels : public ::testing::TestWithParam<std::string> {};

TEST_P(XlsFormulasWrittenAsLabels, KeepTheirText) {
    const std::string text = GetParam();
    const std::string body = SheetWriting().body(
        [&](EXCELWRITE& xls) { EXPECT_EQ(xls.WRITEVALUE(WRITEFORMULA, 0, 0, 0, 2, 1, text, 1), 0); });
    const auto written = records(body);
    ASSERT_EQ(written.size(), 1u);
    EXPECT_EQ(written[0].number, 0x04);
    // The text starts at byte 8, after row and column (2 bytes each), three attribute bytes and
    // the length byte.
    EXPECT_EQ(written[0].body.substr(8), text);
}

// Builds a list down column A: 3 gives "=SUM(A1,A2,A3)". A1 is there even for a count below 1.
std::string listOfReferences(int count) {
    std::string formula = "=SUM(A1";
    for (int i = 2; i <= count; ++i)
        formula += ",A" + std::to_string(i);
    return formula + ")";
}

// Several entries lie just past an accepted form: 20 references where 19 still work, row 1000
// where 999 works, the function name in lower case where lower-case column letters are fine. A
// single reference, an empty argument, row 0, a two-letter column and a leading blank are also
// kept as text.
INSTANTIATE_TEST_SUITE_P(Xls, XlsFormulasWrittenAsLabels,
                         ::testing::Values(listOfReferences(20), "=sum(A1:B2)", "=SUM(A1000:B2)",
                                           "=SUM(A1,,2)", "=SUM(,A1)", "=SUM(A1)", "=SUM(A0:B2)",
                                           "=SUM(AB1:B2)", " =SUM(A1:B2)", "=SUM()", "=SUM(A1:B2:C3)",
                                           "Total"));

TEST(XlsSheetRecords, NineteenReferencesAreStillAFormula) {
    const std::string body = SheetWriting().body([](EXCELWRITE& xls) {
        EXPECT_EQ(xls.WRITEVALUE(WRITEFORMULA, 0, 0, 0, 1, 1, listOfReferences(19), 1), 0);
    });
    const auto written = records(body);
    ASSERT_EQ(written.size(), 1u);
    EXPECT_EQ(written[0].number, 0x06);
    // The end of the formula is the function call: 42 for a function with a variable number of
    // arguments, 13 hex for 19 arguments, and 04 for SUM.
    EXPECT_EQ(asHex(written[0].body.substr(written[0].body.size() - 3)), "42 13 04");
}

TEST(XlsSheetRecords, ANumberGivenAsAFormulaIsItsText) {
    const std::string body = SheetWriting().body(
        [](EXCELWRITE& xls) { EXPECT_EQ(xls.WRITEVALUE(WRITEFORMULA, 0, 0, 0, 1, 1, 2.5, 1), 0); });
    // The number is turned into the text "2.5" and written as a label: 8 bytes before the text
    // plus 3 characters give the length 0B.
    EXPECT_EQ(asHex(body), "04 00 0B 00 00 00 00 00 00 00 00 03 32 2E 35");
}

TEST(XlsSheetRecords, LabelOf300CharactersKeepsItsFirst255) {
    const std::string body = SheetWriting().body([](EXCELWRITE& xls) {
        EXPECT_EQ(xls.WRITEVALUE(WRITELABEL, 0, 1, 0, 1, 1, std::string(300, 'x'), 1), 0);
    });
    // The body length is 8 + 255 = 263, hex 0107, which is written "07 01". The text's own length
    // has a single byte, FF at most.
    EXPECT_EQ(body, hexBytes("04 00 07 01 00 00 00 00 01 00 01 FF") + std::string(255, 'x'));
}

TEST(XlsSheetRecords, LengthLimitCountsTheWrittenBytes) {
    // 200 two-byte UTF-8 characters and 100 more: 300 written bytes, cut to 255.
    std::string text;
    for (int i = 0; i < 200; ++i)
        text += "\xC3\xA9";
    text += std::string(100, 'x');
    const std::string body = SheetWriting().body(
        [&](EXCELWRITE& xls) { EXPECT_EQ(xls.WRITEVALUE(WRITELABEL, 0, 0, 0, 1, 1, text, 1), 0); });
    // Each two-byte character becomes the single byte E9, so 200 of them leave room for 55 of the
    // 100 x. Counting the UTF-8 bytes instead would have cut the text after 127 characters.
    EXPECT_EQ(body, hexBytes("04 00 07 01 00 00 00 00 00 00 00 FF") + std::string(200, '\xE9') +
                        std::string(55, 'x'));
}

// A type without a record of its own is passed over silently: the call returns 0, and the sheet
// stays empty.
TEST(XlsSheetRecords, UnknownCellTypeWritesNothing) {
    const std::string body =
        SheetWriting().body([](EXCELWRITE& xls) { EXPECT_EQ(xls.WRITEVALUE(3, 0, 0, 0, 1, 1, 5, 1), 0); });
    EXPECT_EQ(body, "");
}

// One call that concerns the sheet, its columns or its rows rather than a cell's value, with the
// bytes it must add. Some calls add two records, and the expected hex then holds both in order.
struct SheetWideCase {
    const char* name;
    std::function<int(EXCELWRITE&)> call;
    std::string expectedHex;
};

void PrintTo(const SheetWideCase& c, std::ostream* out) {
    *out << c.name;
}

class XlsSheetWideRecords : public ::testing::TestWithParam<SheetWideCase> {};

TEST_P(XlsSheetWideRecords, AreWrittenByteForByte) {
    const SheetWideCase& c = GetParam();
    const std::string body = SheetWriting().body([&](EXCELWRITE& xls) { EXPECT_EQ(c.call(xls), 0); });
    EXPECT_EQ(asHex(body), asHex(hexBytes(c.expectedHex)));
}

// Heights and font sizes are stored in twentieths: 14 gives 280 = 0118 and font size 9 gives 180 =
// B4. Column widths are stored in 1/256: 10 gives 2560 = 0A00. SETCOLUMNWIDTH writes the same
// columns and width twice, in records 24 and 7D, with columns 3 and 4 stored as 2 and 3. SETFONT
// adds a record 45 after the font. Of the font attributes 0x103 only 03 is kept. An empty footer
// still has a body, the single length byte 0.
INSTANTIATE_TEST_SUITE_P(
    Xls, XlsSheetWideRecords,
    ::testing::Values(
        SheetWideCase{"GridLinesOn", [](EXCELWRITE& x) { return x.PRINTGRIDLINES(true); },
                      "2B 00 02 00 01 00"},
        SheetWideCase{"ProtectionOff", [](EXCELWRITE& x) { return x.PROTECTSPREADSHEET(false); },
                      "12 00 02 00 00 00"},
        SheetWideCase{"ColumnWidth", [](EXCELWRITE& x) { return x.SETCOLUMNWIDTH(3, 4, 10); },
                      "24 00 04 00 02 03 00 0A 7D 00 0C 00 02 00 03 00 00 0A 00 00 00 00 00 00"},
        SheetWideCase{"DefaultRowHeight", [](EXCELWRITE& x) { return x.SETDEFAULTROWHEIGHT(14); },
                      "25 00 02 00 18 01"},
        SheetWideCase{"RowHeight", [](EXCELWRITE& x) { return x.SETROWHEIGHT(3, 20); },
                      "08 00 0D 00 02 00 00 00 00 01 90 01 00 00 00 00 00"},
        SheetWideCase{"LeftMargin", [](EXCELWRITE& x) { return x.SETMARGIN(LEFTMARGIN, 0.5); },
                      "26 00 08 00 00 00 00 00 00 00 E0 3F"},
        SheetWideCase{"BottomMargin", [](EXCELWRITE& x) { return x.SETMARGIN(BOTTOMMARGIN, 1.5); },
                      "29 00 08 00 00 00 00 00 00 00 F8 3F"},
        SheetWideCase{"HeaderWithoutTrailingBlanks", [](EXCELWRITE& x) { return x.SETHEADER("Page  "); },
                      "14 00 05 00 04 50 61 67 65"},
        SheetWideCase{"EmptyFooter", [](EXCELWRITE& x) { return x.SETFOOTER(""); }, "15 00 01 00 00"},
        SheetWideCase{"BoldFontAndItsColour", [](EXCELWRITE& x) { return x.SETFONT("Arial ", 9, 1); },
                      "31 00 0A 00 B4 00 01 00 05 41 72 69 61 6C 45 00 02 00 FF 7F"},
        SheetWideCase{"FontAttributesKeepTheirLowByte",
                      [](EXCELWRITE& x) { return x.SETFONT("Courier", 16, 0x103); },
                      "31 00 0C 00 40 01 03 00 07 43 6F 75 72 69 65 72 45 00 02 00 FF 7F"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(XlsSheetRecords, FormatsAreAnnouncedAs23AndAll24Follow) {
    // In the order of the writer's table, which counts from 0, while WRITEVALUE counts formats
    // from 1. Format 21 is thus the date with time at index 20, the one the serial date case uses.
    const std::vector<std::string> expected = {"General",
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
                                               "0.000"};
    const auto written = records(SheetWriting().body([](EXCELWRITE& xls) {
        // Replaces the last of the 24 entries, to show that the formats are taken from the
        // object's own table when WRITEFORMATS is called.
        xls.PICTUREFORMAT[23] = "0.000";
        EXPECT_EQ(xls.WRITEFORMATS(), 0);
    }));
    // One record with the count and 24 with formats. The count says 17 hex = 23, one fewer than
    // the formats that follow, and both numbers are fixed here.
    ASSERT_EQ(written.size(), 25u);
    EXPECT_EQ(written[0].number, 0x1F);
    EXPECT_EQ(asHex(written[0].body), "17 00");
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(written[i + 1].number, 0x1E);
        // The body of a format record is one length byte followed by the text.
        EXPECT_EQ(written[i + 1].body, std::string(1, static_cast<char>(expected[i].size())) + expected[i]);
    }
}

TEST(XlsSheetRecords, PageBreaksAreWrittenSortedAtTheEnd) {
    const std::string body = SheetWriting().body([](EXCELWRITE& xls) {
        for (int row : {30, 10, 10})
            EXPECT_EQ(xls.INSERTPAGEBREAK(row), 0);
    });
    // Breaks are collected and written as one record: the count 3, then the rows less one in
    // ascending order, 9, 9 and 29. A row given twice is written twice. The length is 2 + 3 * 2 =
    // 8.
    EXPECT_EQ(asHex(body), "1B 00 08 00 03 00 09 00 09 00 1D 00");
}

TEST(XlsSheetRecords, NextSheetStartsWithoutTheLastOnesPageBreaks) {
    const SheetWriting writing;
    // Both sheets are written on the same thread but through different EXCELWRITE objects, so
    // breaks left behind by the thread would show up in the second one.
    writing.body([](EXCELWRITE& xls) { EXPECT_EQ(xls.INSERTPAGEBREAK(5), 0); });
    EXPECT_EQ(writing.body([](EXCELWRITE&) {}), "");
}

TEST(XlsSheetRecords, PageBreaksBelongToTheThreadThatQueuedThem) {
    testing_support::TempDataFolder folder;
    EXCELWRITE xls;
    ASSERT_EQ(xls.CREATEXLSFILE(folder.file("mine.xls").string()), 0);
    ASSERT_EQ(xls.INSERTPAGEBREAK(7), 0);
    // The other thread opens, fills and closes a whole sheet while this thread's sheet is open
    // with a break waiting. Neither the close nor the queued row there may affect the sheet here.
    std::thread other([&] {
        EXCELWRITE theirs;
        ASSERT_EQ(theirs.CREATEXLSFILE(folder.file("theirs.xls").string()), 0);
        ASSERT_EQ(theirs.INSERTPAGEBREAK(3), 0);
        ASSERT_EQ(theirs.CLOSEXLSFILE(), 0);
    });
    other.join();
    ASSERT_EQ(xls.CLOSEXLSFILE(), 0);
    // Row 7 is stored as 6, and row 3 in the other file as 2. Styles need not be taken out, as a
    // sheet without cells declares none.
    EXPECT_EQ(asHex(sheetBody(fileBytes(folder.file("mine.xls")))), "1B 00 04 00 01 00 06 00");
    EXPECT_EQ(asHex(sheetBody(fileBytes(folder.file("theirs.xls")))), "1B 00 04 00 01 00 02 00");
}

struct RefusedCase {
    const char* name;
    std::function<int(EXCELWRITE&)> call;
    // ERANGE stands for a position or size that does not fit, EINVAL for an unknown format, EDOM
    // for a value that is not a finite number.
    int error;
};

void PrintTo(const RefusedCase& c, std::ostream* out) {
    *out << c.name;
}

class XlsRefusedCalls : public ::testing::TestWithParam<RefusedCase> {};

// A refused call does not spoil the sheet. SheetWriting expects the close after it to succeed, and
// the file must then hold nothing between its opening records and its end.
TEST_P(XlsRefusedCalls, WriteNothing) {
    const RefusedCase& c = GetParam();
    EXPECT_EQ(SheetWriting().body([&](EXCELWRITE& xls) { EXPECT_EQ(c.call(xls), c.error); }), "");
}

// The sizes are the first whole numbers whose stored form overflows. Width 256 * 256 = 65536 and
// heights or font sizes of 3277 * 20 = 65540 exceed 16 unsigned bits. The height of a single row
// has only 15 bits: 1638 * 20 = 32760 fits, 1639 * 20 = 32780 does not. Positions are tried on
// both sides, at 0 and one past kMaxRows or kMaxColumns.
INSTANTIATE_TEST_SUITE_P(
    Xls, XlsRefusedCalls,
    ::testing::Values(
        RefusedCase{"RowBeyondTheSheet",
                    [](EXCELWRITE& x) { return x.WRITEVALUE(WRITELABEL, 0, 0, 0, 1, kMaxRows + 1, "a", 1); },
                    ERANGE},
        RefusedCase{"RowZero", [](EXCELWRITE& x) { return x.WRITEVALUE(WRITENUMBER, 0, 0, 0, 1, 0, 1, 1); },
                    ERANGE},
        RefusedCase{"ColumnZero",
                    [](EXCELWRITE& x) { return x.WRITEVALUE(WRITENUMBER, 0, 0, 0, 0, 1, 1, 1); }, ERANGE},
        RefusedCase{
            "ColumnBeyondTheSheet",
            [](EXCELWRITE& x) { return x.WRITEVALUE(WRITENUMBER, 0, 0, 0, kMaxColumns + 1, 1, 1, 1); },
            ERANGE},
        RefusedCase{"FormatZero",
                    [](EXCELWRITE& x) { return x.WRITEVALUE(WRITENUMBER, 64, 0, 0, 1, 1, 1, 0); }, EINVAL},
        RefusedCase{"Format25", [](EXCELWRITE& x) { return x.WRITEVALUE(WRITENUMBER, 0, 0, 0, 1, 1, 1, 25); },
                    EINVAL},
        RefusedCase{"RowHeightOfRowZero", [](EXCELWRITE& x) { return x.SETROWHEIGHT(0, 12); }, ERANGE},
        RefusedCase{"RowHeightBeyondTheSheet", [](EXCELWRITE& x) { return x.SETROWHEIGHT(kMaxRows + 1, 12); },
                    ERANGE},
        RefusedCase{"WidthOfColumnZero", [](EXCELWRITE& x) { return x.SETCOLUMNWIDTH(0, 2, 10); }, ERANGE},
        RefusedCase{"WidthBeyondTheSheet",
                    [](EXCELWRITE& x) { return x.SETCOLUMNWIDTH(1, kMaxColumns + 1, 10); }, ERANGE},
        RefusedCase{"PageBreakAboveRowZero", [](EXCELWRITE& x) { return x.INSERTPAGEBREAK(0); }, ERANGE},
        RefusedCase{"PageBreakBeyondTheSheet", [](EXCELWRITE& x) { return x.INSERTPAGEBREAK(kMaxRows + 1); },
                    ERANGE},
        RefusedCase{"WidthThatWouldWrap", [](EXCELWRITE& x) { return x.SETCOLUMNWIDTH(1, 1, 256); }, ERANGE},
        RefusedCase{"RowHeightThatWouldWrap", [](EXCELWRITE& x) { return x.SETROWHEIGHT(1, 1639); }, ERANGE},
        RefusedCase{"DefaultRowHeightThatWouldWrap", [](EXCELWRITE& x) { return x.SETDEFAULTROWHEIGHT(3277); },
                    ERANGE},
        RefusedCase{"FontSizeThatWouldWrap", [](EXCELWRITE& x) { return x.SETFONT("Arial", 3277, 0); }, ERANGE},
        RefusedCase{"NumberThatIsNotANumber",
                    [](EXCELWRITE& x) {
                        return x.WRITEVALUE(WRITENUMBER, 0, 0, 0, 1, 1, std::numeric_limits<double>::quiet_NaN(), 1);
                    },
                    EDOM},
        RefusedCase{"InfiniteNumber",
                    [](EXCELWRITE& x) {
                        return x.WRITEVALUE(WRITENUMBER, 0, 0, 0, 1, 1, std::numeric_limits<double>::infinity(), 1);
                    },
                    EDOM},
        RefusedCase{"IntegerThatIsNotANumber",
                    [](EXCELWRITE& x) {
                        // Must be refused before the value is turned into an integer, since
                        // converting a NaN to an integer type is undefined in C++.
                        return x.WRITEVALUE(WRITEINTEGER, 0, 0, 0, 1, 1, std::numeric_limits<double>::quiet_NaN(), 1);
                    },
                    EDOM},
        RefusedCase{"InfiniteMargin",
                    [](EXCELWRITE& x) { return x.SETMARGIN(TOPMARGIN, -std::numeric_limits<double>::infinity()); },
                    EDOM}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(XlsSheetRecords, LastRowOfTheSheetIsWritten) {
    const std::string body = SheetWriting().body([](EXCELWRITE& xls) {
        EXPECT_EQ(xls.WRITEVALUE(WRITEINTEGER, 0, 0, 0, kMaxColumns, kMaxRows, 1, 1), 0);
    });
    // The row is stored as 3FFF = 16383 and the column as FF = 255, so the largest positions are
    // row 16384 and column 256. The refused cases cover the next ones.
    EXPECT_EQ(asHex(body), "02 00 09 00 FF 3F FF 00 00 00 00 01 00");
}

struct SerialDateCase {
    // The date counts days and the time hundredths of a second, with midnight at 1 rather than 0.
    // A day has 8640000 hundredths, and noon is 4320001.
    std::int32_t date, time;
    double expected;
};

void PrintTo(const SerialDateCase& c, std::ostream* out) {
    *out << c.date << ' ' << c.time;
}

class XlsSerialDates : public ::testing::TestWithParam<SerialDateCase> {};

TEST_P(XlsSerialDates, LieTwoHundredthsAfterTheInstant) {
    const SerialDateCase& c = GetParam();
    // The result is (date - 36161) + (time + 1) / 8640000. Midnight has time 1, so it comes out as
    // 2 hundredths, which is the offset in the test's name. The comparison allows for the last few
    // bits of rounding.
    EXPECT_DOUBLE_EQ(EXCELWRITE::ORBELDATETIMETOXLS(c.date, c.time), c.expected);
}

// Day 36161 is serial 0, so its midnight gives 2 / 8640000 = 1 / 4320000. At time 8639999 the
// offset already reaches the next whole day, 1.0. Day 81819 is 81819 - 36161 = 45658. The day
// before serial 0 gives a negative result and is not refused.
INSTANTIATE_TEST_SUITE_P(
    Xls, XlsSerialDates,
    ::testing::Values(SerialDateCase{36161, 1, 1.0 / 4320000}, SerialDateCase{36161, 8639999, 1.0},
                      // 1 January 2025 at noon
                      SerialDateCase{81819, 4320001, (45658.0 * 8640000 + 4320002) / 8640000},
                      SerialDateCase{36160, 1, -1.0 + 1.0 / 4320000}));

} // namespace
