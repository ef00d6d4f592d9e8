/*
 * Pins down the exact text CsvLineWriter builds for a line and, where quoting or cutting is
 * involved, checks that CsvLineReader gets the expected fields back. A line begins with newLine;
 * each append call then adds one field and the comma before it where needed, and line returns the
 * text without a line end. Text is held to 4000 characters a field and the whole line to
 * kLineWidth. When something did not fit, wasCut says so until the next newLine.
 */
#include "exchange/CsvLineWriter.h"

#include "exchange/CsvLineReader.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct TextCase {
    const char* name;
    std::string value;
    std::string written;
};

std::ostream& operator<<(std::ostream& out, const TextCase& c) {
    return out << c.name;
}

class CsvTextField : public testing::TestWithParam<TextCase> {};

TEST_P(CsvTextField, IsWrittenQuotedAndPrepared) {
    CsvLineWriter writer;
    writer.newLine();
    writer.appendText(GetParam().value);
    EXPECT_EQ(writer.line(), GetParam().written);
}

// A carriage return is dropped and a line feed becomes a bar, so CR LF leaves one bar and not two.
// A bar already in the text is kept as it is, so after reading it cannot be told from a former
// line break. Trailing blanks go, but leading ones may be indentation and stay.
INSTANTIATE_TEST_SUITE_P(CsvLineWriter, CsvTextField,
                         testing::Values(TextCase{"QuoteIsDoubled", "a\"b", "\"a\"\"b\""},
                                         TextCase{"LineBreakBecomesBar", "a\r\nb", "\"a|b\""},
                                         TextCase{"LoneLineFeedBecomesBar", "a\nb", "\"a|b\""},
                                         TextCase{"CarriageReturnIsDropped", "a\rb", "\"ab\""},
                                         TextCase{"LeadingBlanksStayTrailingGo", "  a  ", "\"  a\""},
                                         TextCase{"EmptyIsTwoQuotes", "", "\"\""},
                                         TextCase{"CommaStaysInsideQuotes", "a,b", "\"a,b\""},
                                         TextCase{"BarStaysBar", "a|b", "\"a|b\""},
                                         TextCase{"Utf8IsKept", "Grüße", "\"Grüße\""}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CsvLineWriter, FieldsAreSeparatedBySingleCommas) {
    CsvLineWriter writer;
    writer.newLine();
    writer.appendText("x");
    writer.appendNumber("12");
    // An empty number writes nothing but still takes its column, which gives the two commas in a
    // row.
    writer.appendNumber("");
    writer.appendFormatted(" 3.50");
    EXPECT_EQ(writer.line(), "\"x\",12,,\" 3.50\"");

    // Starting a new line drops the old text, and its first field gets no comma in front.
    writer.newLine();
    writer.appendNumber("7");
    EXPECT_EQ(writer.line(), "7");
}

TEST(CsvLineWriter, NumberIsWrittenBareWithoutBlanksAndCutAt49) {
    CsvLineWriter writer;
    writer.newLine();
    writer.appendNumber("  -1.5  ");
    // Of the 60 digits 49 are kept; the blanks around the number before it are removed on both
    // sides.
    writer.appendNumber(std::string(60, '9'));
    EXPECT_EQ(writer.line(), "-1.5," + std::string(49, '9'));
}

// A text given a number picture would shift every later column if its comma or quote went out bare.
TEST(CsvLineWriter, TextUnderNumberPictureIsQuotedWhenItWouldSplitTheLine) {
    CsvLineWriter writer;
    writer.newLine();
    writer.appendNumber("Smith, John");
    writer.appendNumber("say \"hi\"");
    // The line feed is replaced by a bar and the field is quoted as well, although a bar would not
    // split the line.
    writer.appendNumber("two\nlines");
    writer.appendNumber("plain");
    EXPECT_EQ(writer.line(), "\"Smith, John\",\"say \"\"hi\"\"\",\"two|lines\",plain");

    CsvLineReader reader;
    reader.load(writer.line());
    std::vector<std::string> fields;
    while (reader.nextField() != CsvFieldKind::None)
        fields.push_back(reader.field());
    // Four fields come back for four appended, which is what keeps the columns in place. The line
    // break does not return: it stays a bar.
    EXPECT_EQ(fields, (std::vector<std::string>{"Smith, John", "say \"hi\"", "two|lines", "plain"}));
}

TEST(CsvLineWriter, PictureFormattedTextKeepsItsBlanksInsideQuotes) {
    CsvLineWriter writer;
    writer.newLine();
    // The comma of the formatted number would split the field if it were written bare, and its
    // blanks belong to the format, so neither end is trimmed.
    writer.appendFormatted("  1,234.50 ");
    EXPECT_EQ(writer.line(), "\"  1,234.50 \"");
}

struct HeaderCase {
    const char* name;
    std::string fieldName;
    std::string written;
};

std::ostream& operator<<(std::ostream& out, const HeaderCase& c) {
    return out << c.name;
}

class CsvHeaderField : public testing::TestWithParam<HeaderCase> {};

TEST_P(CsvHeaderField, IsCleanedOnlyWhenItHoldsABracket) {
    CsvLineWriter writer;
    writer.newLine();
    writer.appendHeader(GetParam().fieldName);
    EXPECT_EQ(writer.line(), GetParam().written);
}

// Once a name holds an opening bracket, that bracket and any comma become underscores, the closing
// bracket becomes a blank, and trailing blanks are removed. "A,B[2]" thus turns into "A_B_2",
// while "A[1]B" keeps the blank in the middle as "A_1 B". Without a bracket the name is left
// alone, comma included.
INSTANTIATE_TEST_SUITE_P(CsvLineWriter, CsvHeaderField,
                         testing::Values(HeaderCase{"ArrayElement", "ALM:DaysOfWeek[1]",
                                                    "\"ALM:DaysOfWeek_1\""},
                                         HeaderCase{"PlainName", "ALM:ZozodNo", "\"ALM:ZozodNo\""},
                                         HeaderCase{"CommaKeptWithoutBracket", "A,B", "\"A,B\""},
                                         HeaderCase{"CommaCleanedWithBracket", "A,B[2]", "\"A_B_2\""},
                                         HeaderCase{"InnerBracketBecomesBlank", "A[1]B   ", "\"A_1 B\""}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CsvLineWriter, TextIsCutAt4000CharactersBeforeItsQuotesAreDoubled) {
    CsvLineWriter writer;
    writer.newLine();
    writer.appendText(std::string(5000, 'x'));
    EXPECT_EQ(writer.line(), "\"" + std::string(4000, 'x') + "\"");

    // 4000 quotes: every one survives, doubled, so the reader gets all of them back.
    writer.newLine();
    writer.appendText(std::string(4000, '"'));
    // Doubled and enclosed, the field is 8002 characters long, more than the field limit but well
    // within a line. Cutting after the doubling would have lost half of the quotes.
    EXPECT_EQ(writer.line(), "\"" + std::string(8000, '"') + "\"");
    CsvLineReader reader;
    reader.load(writer.line());
    EXPECT_EQ(reader.nextField(), CsvFieldKind::Quoted);
    EXPECT_EQ(reader.field(), std::string(4000, '"'));
    EXPECT_EQ(reader.nextField(), CsvFieldKind::None);
}

TEST(CsvLineWriter, CutCountsCharactersNotBytes) {
    CsvLineWriter writer;
    writer.newLine();
    std::string text;
    // In UTF-8 this letter takes two bytes, so the text has 4001 characters in 8002 bytes. A cut
    // at 4000 bytes would keep just 2000 letters.
    for (int i = 0; i < 4001; ++i)
        text += "é";
    writer.appendText(text);
    std::string expected = "\"";
    for (int i = 0; i < 4000; ++i)
        expected += "é";
    EXPECT_EQ(writer.line(), expected + "\"");
}

class CsvLongLine : public testing::Test {
protected:
    // Four texts of 3996 characters with their quotes and separators leave room for five characters.
    void fillNearlyToTheLimit() {
        writer.newLine();
        // Each text takes 3998 characters with its quotes, four make 15992, and three commas bring
        // the line to 15995 of 16000.
        for (int i = 0; i < 4; ++i)
            writer.appendText(std::string(3996, static_cast<char>('a' + i)));
        ASSERT_EQ(writer.line().size(), CsvLineWriter::kLineWidth - 5);
        // The flag must still be clear here, so that a cut seen later comes from the test's own
        // append.
        ASSERT_FALSE(writer.wasCut());
    }

    std::vector<std::string> readBack() {
        CsvLineReader reader;
        // A line the writer has cut must still fit the reader whole; a second cut there could
        // remove the closing quote.
        EXPECT_TRUE(reader.load(writer.line()));
        std::vector<std::string> fields;
        while (reader.nextField() != CsvFieldKind::None)
            fields.push_back(reader.field());
        return fields;
    }

    CsvLineWriter writer;
};

TEST_F(CsvLongLine, TextIsCutToEndTheLineWithItsClosingQuote) {
    fillNearlyToTheLimit();
    // Of the five characters left, the comma and two quotes take three, so two letters fit.
    writer.appendText("xyzzy");
    writer.appendNumber("1"); // no room left: left out, not moved into another column
    EXPECT_TRUE(writer.wasCut());
    EXPECT_EQ(writer.line().size(), CsvLineWriter::kLineWidth);
    const auto fields = readBack();
    // Five fields, not six: the number after the cut text was left out altogether.
    ASSERT_EQ(fields.size(), 5u);
    EXPECT_EQ(fields[3], std::string(3996, 'd'));
    EXPECT_EQ(fields[4], "xy");
}

TEST_F(CsvLongLine, CutNeverSplitsADoubledQuote) {
    fillNearlyToTheLimit();
    // Half of the pair would join the closing quote and read as a quote inside the text, leaving
    // the field without an end. The pair is dropped whole, and the line ends one character short
    // of the limit.
    writer.appendText("a\""); // "a" and a doubled quote: only "a" fits with the closing quote
    EXPECT_TRUE(writer.wasCut());
    const auto fields = readBack();
    ASSERT_EQ(fields.size(), 5u);
    EXPECT_EQ(fields[4], "a");
}

TEST_F(CsvLongLine, NumberThatDoesNotFitIsLeftOutRatherThanCut) {
    fillNearlyToTheLimit();
    // The comma and six digits need seven places and five are left. A shortened number would read
    // as a different, believable value, so the field is omitted and the cut is reported.
    writer.appendNumber("123456");
    EXPECT_TRUE(writer.wasCut());
    EXPECT_EQ(readBack().size(), 4u);
}

TEST(CsvLineWriter, NewLineStartsAgainAfterACut) {
    CsvLineWriter writer;
    writer.newLine();
    // Three texts with their quotes and commas take 12008 characters and a fourth would need 4003
    // more, so the line is already full before the fifth.
    for (int i = 0; i < 5; ++i)
        writer.appendText(std::string(4000, 'x'));
    EXPECT_TRUE(writer.wasCut());
    writer.newLine();
    writer.appendNumber("1");
    // Both the text and the cut flag start afresh with newLine, so one long line does not mark the
    // ones after it.
    EXPECT_FALSE(writer.wasCut());
    EXPECT_EQ(writer.line(), "1");
}

} // namespace
