// Other programs open a sheet the writer made and find in it what was written.
#include "libs/tabulor/EXCELWRITE.h"
#include "tests/support/LibreOffice.h"
#include "tests/support/ProgramOnPath.h"
#include "tests/support/ProgramOutput.h"
#include "tests/support/TempDataFolder.h"

#include <gtest/gtest.h>

#include <gmock/gmock.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

using namespace tabulor;
using ::testing::IsSupersetOf;
using testing_support::outputLines;

namespace {

// A day number: adding 1 gives the next day, which the readers show as 2 January.
constexpr std::int32_t k1January2025 = 81819;

// Hundredths of a second counted from 1, so midnight is 1 and 08:30 is 510 * 6000 + 1 = 3060001.
std::int32_t timeOfDay(int hours, int minutes) {
    return (hours * 60 + minutes) * 6000 + 1;
}

// A sheet laid out as the alarm-log export lays out its own: title, bold headings, dated rows, and sums.
void writeLogSheet(const std::filesystem::path& file) {
    EXCELWRITE xls;
    ASSERT_EQ(xls.CREATEXLSFILE(file.string()), 0);
    ASSERT_EQ(xls.PRINTGRIDLINES(true), 0);
    // The order matters, as cells pick a font by position: font bits 0 give the first, 64 the
    // second and 128 the third. The title is thus 13 point bold and the headings 9 point bold.
    ASSERT_EQ(xls.SETFONT("Arial", 9, 0), 0);
    ASSERT_EQ(xls.SETFONT("Arial", 9, 1), 0);
    ASSERT_EQ(xls.SETFONT("Arial", 13, 1), 0);
    ASSERT_EQ(xls.SETFOOTER("Written by belltide"), 0);
    for (std::int32_t margin : {LEFTMARGIN, RIGHTMARGIN, TOPMARGIN, BOTTOMMARGIN})
        ASSERT_EQ(xls.SETMARGIN(margin, 0.5), 0);
    // First column, last column and width in characters, with columns counted from 1. The last
    // call covers two columns.
    ASSERT_EQ(xls.SETCOLUMNWIDTH(1, 1, 20), 0);
    ASSERT_EQ(xls.SETCOLUMNWIDTH(2, 2, 40), 0);
    ASSERT_EQ(xls.SETCOLUMNWIDTH(3, 4, 10), 0);
    ASSERT_EQ(xls.SETDEFAULTROWHEIGHT(14), 0);
    ASSERT_EQ(xls.WRITEFORMATS(), 0);

    ASSERT_EQ(xls.WRITEVALUE(WRITELABEL, 128, 1, 0, 1, 1, "Zozod Log As At 01/01/25", 1), 0);
    int column = 1;
    for (const char* heading : {"LOGDATE/TIME", "LOGDESC", "ALARMNO", "ACTION CODE"})
        ASSERT_EQ(xls.WRITEVALUE(WRITELABEL, 64, 1, 0, column++, 2, heading, 1), 0);

    struct Entry {
        std::int32_t date, time;
        const char* description;
        double alarm;
        double action;
    };
    // The first text has accented letters and a euro sign in UTF-8, to show that characters
    // outside ASCII survive. The action 70000 is more than 16 bits can hold, yet it is written
    // with WRITEINTEGER like the small ones.
    const Entry entries[] = {
        {k1January2025, timeOfDay(12, 0), "Caf\xC3\xA9 cr\xC3\xA8me \xE2\x82\xAC", 17, 3},
        {k1January2025 + 1, timeOfDay(8, 30), "Second", 18, 70000},
        {k1January2025 + 2, timeOfDay(23, 59), "Third", 19, 12}};
    // Rows 1 and 2 hold the title and the headings. The loop leaves row at 6, where the sums go.
    int row = 3;
    for (const Entry& e : entries) {
        // Format 21 is the one the readers report as dd/mm/yy hh:mm; without it the cell would
        // show as a bare number.
        ASSERT_EQ(
            xls.WRITEVALUE(WRITENUMBER, 0, 1, 0, 1, row, EXCELWRITE::ORBELDATETIMETOXLS(e.date, e.time), 21),
            0);
        ASSERT_EQ(xls.WRITEVALUE(WRITELABEL, 0, 1, 0, 2, row, e.description, 1), 0);
        ASSERT_EQ(xls.WRITEVALUE(WRITENUMBER, 0, 3, 0, 3, row, e.alarm, 1), 0);
        ASSERT_EQ(xls.WRITEVALUE(WRITEINTEGER, 0, 2, 0, 4, row, e.action, 1), 0);
        ++row;
    }
    // The two formulas cover both ways of naming cells, a range and a list. They should come to 17
    // + 18 + 19 = 54 and 3 + 70000 + 12 = 70015.
    ASSERT_EQ(xls.WRITEVALUE(WRITEFORMULA, 0, 0, 0, 3, row, "=SUM(C3:C5)", 1), 0);
    ASSERT_EQ(xls.WRITEVALUE(WRITEFORMULA, 0, 0, 0, 4, row, "=SUM(D3,D4,D5)", 1), 0);
    // Rows count from 1 here, while the readers count from 0 and report this break as 3.
    ASSERT_EQ(xls.INSERTPAGEBREAK(4), 0);
    ASSERT_EQ(xls.PROTECTSPREADSHEET(false), 0);
    ASSERT_EQ(xls.CLOSEXLSFILE(), 0);
}

using Fields = std::vector<std::string>;

// The sheet as LibreOffice exports it: fields split at commas (the sheet's texts hold none).
std::vector<Fields> csvRows(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::vector<Fields> rows;
    for (std::string line; std::getline(in, line);) {
        // std::getline leaves the carriage return of a CRLF line end, which would otherwise stick
        // to the last field.
        if (line.ends_with('\r'))
            line.pop_back();
        // Starting with one empty field makes the number of fields one more than the number of
        // commas, so ",,54,70015" gives four with the first two empty.
        Fields fields(1);
        for (char c : line) {
            if (c == ',')
                fields.emplace_back();
            else
                fields.back().push_back(c);
        }
        rows.push_back(fields);
    }
    return rows;
}

TEST(XlsIndependentReaders, XlrdSeesCellsFontsFormatsWidthsAndPageBreaks) {
    testing_support::TempDataFolder folder;
    const auto file = folder.file("log.xls");
    writeLogSheet(file);
    // The interpreter and the script come from the build as macros. The script prints one fact a
    // line, with rows and columns counted from 0.
    const auto facts = outputLines({TABULOR_XLRD_PYTHON, TABULOR_XLRD_SCRIPT, file.string()});
    // Only the listed facts must be present; their order and further lines do not matter. Font
    // heights are in twentieths of a point, so 13 points are 260, and widths in 1/256 of a
    // character, so 20 characters are 5120.
    EXPECT_THAT(facts, IsSupersetOf<std::vector<std::string>>({
                           "codepage 32769",
                           "text 0 0 Zozod Log As At 01/01/25",
                           "font 0 0 Arial 260 bold",
                           "text 1 0 LOGDATE/TIME",
                           "font 1 0 Arial 180 bold",
                           "text 1 3 ACTION CODE",
                           "date 2 0 2025-01-01 12:00:00",
                           "format 2 0 dd/mm/yy\\ hh:mm",
                           "font 2 0 Arial 180 plain",
                           "text 2 1 Caf\xC3\xA9 cr\xC3\xA8me \xE2\x82\xAC",
                           "number 2 2 17.0",
                           "number 2 3 3.0",
                           "date 3 0 2025-01-02 08:30:00",
                           "number 3 3 70000.0",
                           "date 4 0 2025-01-03 23:59:00",
                           "width 0 5120",
                           "width 1 10240",
                           "width 2 2560",
                           "width 3 2560",
                           "break 3",
                       }));
}

// The log sheet written to "log.xls" in the folder and converted there by LibreOffice to `format`.
void convertWithLibreOffice(const testing_support::TempDataFolder& folder, const std::string& format) {
    writeLogSheet(folder.file("log.xls"));
    // The qualified name reaches the shared helper rather than this function.
    testing_support::convertWithLibreOffice(folder.file("log.xls"), format);
}

TEST(XlsIndependentReaders, LibreOfficeSeesTheValuesAndWorksOutTheSums) {
    if (testing_support::libreOffice().empty())
        GTEST_SKIP() << "LibreOffice (soffice) is not installed";
    testing_support::TempDataFolder folder;
    // The numbers at the start of the options choose comma as separator, double quote as text
    // delimiter and UTF-8. csvRows() relies on the comma, and the comparison with the accented
    // text on UTF-8.
    convertWithLibreOffice(folder, "csv:Text - txt - csv (StarCalc):44,34,76,1,,0,false,true,true");
    const auto rows = csvRows(folder.file("log.csv"));
    // Title, headings, three entries and the sums. Stopping here on a wrong count keeps the
    // indexes below within the rows.
    ASSERT_EQ(rows.size(), 6u);
    EXPECT_EQ(rows[0], (Fields{"Zozod Log As At 01/01/25", "", "", ""}));
    EXPECT_EQ(rows[1], (Fields{"LOGDATE/TIME", "LOGDESC", "ALARMNO", "ACTION CODE"}));
    // Dates are shown in the format the cells name.
    EXPECT_EQ((Fields{rows[2][0], rows[3][0], rows[4][0]}),
              (Fields{"01/01/25 12:00", "02/01/25 08:30", "03/01/25 23:59"}));
    EXPECT_EQ(rows[2][1], "Caf\xC3\xA9 cr\xC3\xA8me \xE2\x82\xAC");
    EXPECT_EQ(rows[3][1], "Second");
    // The cells hold floating point numbers, but the export gives them as shown, hence "17" and
    // not "17.0".
    EXPECT_EQ((Fields{rows[2][2], rows[3][2], rows[4][2]}), (Fields{"17", "18", "19"}));
    EXPECT_EQ((Fields{rows[2][3], rows[3][3], rows[4][3]}), (Fields{"3", "70000", "12"}));
    EXPECT_EQ(rows[5], (Fields{"", "", "54", "70015"}));
}

// Every value of a pattern's first group, in the order they come.
std::vector<std::string> allMatches(const std::string& text, const std::string& pattern) {
    const std::regex expression(pattern);
    std::vector<std::string> found;
    // A default-constructed iterator marks the end of the matches. Element 0 would be the whole
    // match, so element 1 takes just the bracketed part.
    for (auto it = std::sregex_iterator(text.begin(), text.end(), expression); it != std::sregex_iterator(); ++it)
        found.push_back((*it)[1]);
    return found;
}

// Puts back the line ends that splitting took away, so that one search can run over the whole
// output.
std::string joinedLines(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines)
        text += line + "\n";
    return text;
}

// Widths of 20, 40 and 10 characters keep their proportions, whatever unit the reader shows them in.
void expectWidthsInProportion(const std::vector<std::string>& widths) {
    // At least three and not exactly four, since columns 3 and 4 share a width and a reader may
    // list them as one. It also guards the indexes below.
    ASSERT_GE(widths.size(), 3u);
    // 40 / 20 is 2 and 10 / 20 is 0.5; the tolerance takes up rounding in the reader's own unit.
    EXPECT_NEAR(std::stod(widths[1]) / std::stod(widths[0]), 2.0, 0.05);
    EXPECT_NEAR(std::stod(widths[2]) / std::stod(widths[0]), 0.5, 0.05);
}

TEST(XlsIndependentReaders, LibreOfficeSeesWidthsBoldAndFormats) {
    if (testing_support::libreOffice().empty())
        GTEST_SKIP() << "LibreOffice (soffice) is not installed";
    testing_support::TempDataFolder folder;
    // This format is a single plain XML file, so it can be searched as text without unpacking.
    convertWithLibreOffice(folder, "fods");
    const std::string document = folder.read("log.fods");
    expectWidthsInProportion(allMatches(document, "style:column-width=\"([0-9.]+)in\""));
    EXPECT_NE(document.find("fo:font-weight=\"bold\""), std::string::npos);
    // The closing quote is left out of the search, so a fraction of a second after the time would
    // not matter.
    EXPECT_NE(document.find("office:value-type=\"date\" office:date-value=\"2025-01-01T12:00:00"),
              std::string::npos);
}

TEST(XlsIndependentReaders, GnumericSeesEveryCellWithWidthsBreaksBoldAndFormats) {
    const std::filesystem::path ssconvert = testing_support::programOnPath("ssconvert");
    if (ssconvert.empty())
        GTEST_SKIP() << "Gnumeric (ssconvert) is not installed";
    testing_support::TempDataFolder folder;
    writeLogSheet(folder.file("log.xls"));
    // Gnumeric's own file is gzipped XML; its warnings about the sheet come on standard error.
    const auto warnings = outputLines({"sh", "-c", "\"$0\" \"$1\" \"$2\" 2>&1", ssconvert.string(),
                                       folder.file("log.xls").string(), folder.file("log.gnumeric").string()});
    // A complaint that the sheet is corrupt fails the test and is printed in full; other warnings
    // are let through.
    EXPECT_EQ(joinedLines(warnings).find("corrupt"), std::string::npos) << joinedLines(warnings);
    const std::string document = joinedLines(outputLines({"zcat", folder.file("log.gnumeric").string()}));

    // Rows and columns count from 0, so Row 3, Col 3 is the action of the second entry. Type 60
    // goes with the texts and 40 with the number.
    const std::vector<std::pair<std::string, std::string>> cells{
        {"Row=\"0\" Col=\"0\" ValueType=\"60\"", "Zozod Log As At 01/01/25"},
        {"Row=\"1\" Col=\"3\" ValueType=\"60\"", "ACTION CODE"},
        {"Row=\"2\" Col=\"1\" ValueType=\"60\"", "Caf\xC3\xA9 cr\xC3\xA8me \xE2\x82\xAC"},
        {"Row=\"3\" Col=\"3\" ValueType=\"40\"", "70000"},
        {"Row=\"4\" Col=\"1\" ValueType=\"60\"", "Third"},
    };
    for (const auto& [place, value] : cells)
        EXPECT_NE(document.find("<gnm:Cell " + place + ">" + value + "</gnm:Cell>"), std::string::npos) << value;
    expectWidthsInProportion(allMatches(document, "<gnm:ColInfo No=\"[0-9]+\" Unit=\"([0-9.]+)\""));
    // Compares the whole list, so a second break anywhere would fail as well.
    EXPECT_EQ(allMatches(document, "<gnm:break pos=\"([0-9]+)\""), std::vector<std::string>{"3"});
    EXPECT_NE(document.find("Bold=\"1\""), std::string::npos);
    EXPECT_NE(document.find("Format=\"dd/mm/yy\\ hh:mm\""), std::string::npos);
}

} // namespace
