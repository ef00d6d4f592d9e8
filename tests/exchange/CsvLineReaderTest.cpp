/*
 * Checks how one line is cut into fields and how the text of a field is turned into a number.
 * CsvLineReader takes a line through load, which returns false if it had to shorten it; nextField
 * then returns the kind of the next field and leaves its text in field, until it returns None.
 * Tables of cases drive the two parameterized tests, while the plain tests call the reader
 * directly to check its limits and what it keeps between calls.
 */
#include "exchange/CsvLineReader.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using Fields = std::vector<std::pair<CsvFieldKind, std::string>>;

// Every field of the line with its kind, up to and including the first None.
Fields fieldsOf(std::string_view line) {
    CsvLineReader reader;
    reader.load(line);
    Fields fields;
    for (;;) {
        const CsvFieldKind kind = reader.nextField();
        // The closing None is recorded with its text too, so each expected list ends in {None, ""}
        // and also checks that no text of the last field lingers.
        fields.emplace_back(kind, reader.field());
        if (kind == CsvFieldKind::None)
            return fields;
    }
}

constexpr auto Q = CsvFieldKind::Quoted;
constexpr auto B = CsvFieldKind::Bare;
constexpr auto None = CsvFieldKind::None;

struct LineCase {
    // Becomes part of the test's name, so it must be unique in the table and hold just letters,
    // digits and underscores.
    const char* name;
    std::string line;
    Fields fields;
};

std::ostream& operator<<(std::ostream& out, const LineCase& c) {
    return out << c.name;
}

class CsvLineFields : public testing::TestWithParam<LineCase> {};

// The line is over when nothing but blanks remains. That is why "a,b," gives two fields, while the
// gap in "12,,\"x\"" counts as an empty one because more text follows it.
TEST_P(CsvLineFields, AreCutLeftToRight) {
    EXPECT_EQ(fieldsOf(GetParam().line), GetParam().fields);
}

// A field is quoted when the quote is its very first character; in " a , \" b\"" a blank comes
// first, so the second field is bare and keeps its quotes. One character after a closing quote is
// passed over unseen, as the separator. In "\"a\"b,c" that is the b, so the next field starts at
// the comma and is empty, and then comes c.
INSTANTIATE_TEST_SUITE_P(
    CsvLineReader, CsvLineFields,
    testing::Values(
        LineCase{"QuotedBareEmptyQuoted",
                 "\"a\"\"b\",12,,\"x\"",
                 {{Q, "a\"b"}, {B, "12"}, {B, ""}, {Q, "x"}, {None, ""}}},
        LineCase{"TrailingCommaGivesNoEmptyLastField", "a,b,", {{B, "a"}, {B, "b"}, {None, ""}}},
        LineCase{"TrailingBlanksCarryNoMeaning", "a,b,   ", {{B, "a"}, {B, "b"}, {None, ""}}},
        LineCase{"BlankLine", "    ", {{None, ""}}}, LineCase{"EmptyLine", "", {{None, ""}}},
        LineCase{"UnterminatedQuoteTakesTheRest", "1,\"abc,def", {{B, "1"}, {Q, "abc,def"}, {None, ""}}},
        LineCase{"UnterminatedQuoteStillUndoesPairs", "\"a\"\"b", {{Q, "a\"b"}, {None, ""}}},
        LineCase{"EmptyQuoted", "\"\",\"\"", {{Q, ""}, {Q, ""}, {None, ""}}},
        LineCase{"BarStaysBar", "\"a|b\"", {{Q, "a|b"}, {None, ""}}},
        LineCase{"NothingIsTrimmed", " a , \" b\"", {{B, " a "}, {B, " \" b\""}, {None, ""}}},
        LineCase{
            "CharacterAfterClosingQuoteIsPassedOver", "\"a\"b,c", {{Q, "a"}, {B, ""}, {B, "c"}, {None, ""}}},
        LineCase{"QuoteInsideBareFieldIsKept", "a\"b,c", {{B, "a\"b"}, {B, "c"}, {None, ""}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CsvLineReader, NoneStaysNoneUntilTheNextLine) {
    CsvLineReader reader;
    reader.load("a");
    EXPECT_EQ(reader.nextField(), B);
    EXPECT_EQ(reader.nextField(), None);
    // Asking again after the end must neither start over nor fail. A new load is what makes fields
    // available again.
    EXPECT_EQ(reader.nextField(), None);
    reader.load("b");
    EXPECT_EQ(reader.nextField(), B);
    EXPECT_EQ(reader.field(), "b");
}

TEST(CsvLineReader, FieldKeepsItsFirst4000Characters) {
    // The surplus 1000 characters are dropped but still read past, so y stays the second field and
    // does not slip into another column.
    const auto bare = fieldsOf(std::string(5000, 'x') + ",y");
    EXPECT_EQ(bare[0].second, std::string(4000, 'x'));
    EXPECT_EQ(bare[1].second, "y");

    const auto quoted = fieldsOf("\"" + std::string(5000, 'x') + "\",y");
    EXPECT_EQ(quoted[0].second, std::string(4000, 'x'));
    EXPECT_EQ(quoted[1].second, "y");
}

TEST(CsvLineReader, LineLongerThan16000CharactersIsCut) {
    CsvLineReader reader;
    // The 15999 letters and the comma fill the 16000 exactly, so everything from "bcd" on is lost.
    // What remains ends in a comma, which gives no further field.
    const std::string line = std::string(15999, 'a') + ",bcd" + std::string(4000, 'e');
    EXPECT_FALSE(reader.load(line));
    EXPECT_EQ(reader.line().size(), CsvLineReader::kLineWidth);
    EXPECT_EQ(reader.nextField(), B);
    EXPECT_EQ(reader.nextField(), None);
    // The result speaks for the line just loaded; an earlier cut does not carry over.
    EXPECT_TRUE(reader.load("a,b"));
}

struct NumberCase {
    std::string field;
    std::string number;
};

// The quotes make a field of blanks visible in the output of a failed test.
std::ostream& operator<<(std::ostream& out, const NumberCase& c) {
    return out << '"' << c.field << '"';
}

class CsvNumberField : public testing::TestWithParam<NumberCase> {};

TEST_P(CsvNumberField, ReadsWithADecimalCommaOrPoint) {
    EXPECT_EQ(csvNumberText(GetParam().field), GetParam().number);
}

// The result always uses a point. A missing whole part is read as 0, so ",5" gives "0.5" and a
// lone comma gives "0", while a separator with nothing after it is dropped. Blank text or letters
// give an empty result, which stays distinct from zero.
INSTANTIATE_TEST_SUITE_P(CsvLineReader, CsvNumberField,
                         testing::Values(NumberCase{",5", "0.5"}, NumberCase{"3,", "3"},
                                         NumberCase{"1,5", "1.5"}, NumberCase{"", ""}, NumberCase{"   ", ""},
                                         NumberCase{"-1.5", "-1.5"}, NumberCase{"-1,5", "-1.5"},
                                         NumberCase{"12 ", "12"}, NumberCase{"abc", ""},
                                         NumberCase{",", "0"}));

} // namespace
