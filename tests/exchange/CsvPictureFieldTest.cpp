/*
 * Checks how CsvExchange writes one value by its display picture and turns it back on import. The
 * parameterised suite sends each table row through a full round trip: export to a temporary file,
 * compare the exact bytes, then read the field back with the same CsvExchange object. The second
 * fixture skips the export and feeds hand-written lines to the deformatting call. Both fix the
 * desktop date and time formats first, since pictures such as @D17 and @t7 depend on them. On
 * import the order is choose file, read line, next field, and only then look at or deformat the
 * field.
 */
#include "exchange/CsvExchange.h"

#include "platform/core/DayNumber.h"
#include "platform/core/Picture.h"
#include "tests/exchange/RecordingDialogs.h"
#include "tests/support/ScopedDateTimeFormats.h"
#include "tests/support/TempDataFolder.h"

#include <gtest/gtest.h>

#include <variant>

namespace {

using testing_support::TempDataFolder;

core::DateTimeFormats testFormats() {
    core::DateTimeFormats formats;
    formats.shortDate = "%d/%m/%Y";
    formats.shortTime = "%H:%M";
    return formats;
}

// Functions, not constants: the table is built when the tests are registered, after core's own constants.
core::DayNumber halloween1959() {
    // The arguments run month, day, year, unlike the day-first text the tests expect in the file.
    return core::makeDate(10, 31, 1959);
}
core::TimeValue halfPastFive() {
    return core::makeTime(17, 30);
}
std::string dayText() {
    // A date picture is undone to the bare day number, so this decimal text is what a date field
    // must read back as.
    return std::to_string(halloween1959());
}
std::string timeText() {
    return std::to_string(halfPastFive());
}

// Chooses which import call the round trip makes on the field before its text is compared with
// readBack.
enum class ReadAs {
    Field,  // the field as read
    Number, // CsvDeformatNumber
    Picture // CsvDeformatField by the same picture
};

struct PictureCase {
    const char* name;
    // The alternative held decides the argument type CsvAppendField is called with, so dates and
    // times are given as std::int64_t, just like plain whole numbers; only the picture tells them
    // apart.
    std::variant<std::string, std::int64_t, double> value;
    std::string picture;
    std::string written; // the line in the file, without its line end
    ReadAs readAs;
    // Not always the original value: a line break comes back as a bar, and "1,5" read as a number
    // comes back as 1.5.
    std::string readBack;
};

// GoogleTest prints a parameter through this operator, so a failure shows the case's name instead
// of raw bytes.
std::ostream& operator<<(std::ostream& out, const PictureCase& c) {
    return out << c.name;
}

// Members are built in the order declared and destroyed in reverse: dialogs must stand before csv,
// which is constructed from it, and the folder outlives csv.
class CsvPictureField : public testing::TestWithParam<PictureCase> {
protected:
    ScopedDateTimeFormats formats{testFormats()};
    TempDataFolder folder;
    RecordingDialogs dialogs;
    CsvExchange csv{dialogs};
};

TEST_P(CsvPictureField, IsWrittenByItsKindAndReadBack) {
    const PictureCase& c = GetParam();
    const std::string name = folder.file("field.csv").string();
    ASSERT_TRUE(csv.CsvCreateExportFile(name));
    csv.CsvNewLine();
    // The generic lambda is instantiated once per alternative, so text, whole numbers and decimals
    // each reach CsvAppendField in their own type.
    std::visit([&](const auto& value) { csv.CsvAppendField(value, false, c.picture); }, c.value);
    ASSERT_TRUE(csv.CsvAddLine());
    csv.CsvCloseFile();
    // Compared only after CsvCloseFile, when the whole line is in the file. The line end is part
    // of the check: 42 under @N10 must give exactly 42 followed by CR LF.
    EXPECT_EQ(folder.read("field.csv"), c.written + "\r\n");

    ASSERT_GT(csv.CsvChooseImportFile(name), 0);
    ASSERT_GT(csv.CsvReadLine(), 0);
    ASSERT_NE(csv.CsvNextField(), CsvFieldKind::None);
    switch (c.readAs) {
    case ReadAs::Field:
        EXPECT_EQ(csv.CsvField(), c.readBack);
        break;
    case ReadAs::Number:
        EXPECT_EQ(csv.CsvDeformatNumber(), c.readBack);
        break;
    case ReadAs::Picture:
        csv.CsvDeformatField(c.picture);
        EXPECT_EQ(csv.CsvField(), c.readBack);
        break;
    }
    // A second field here would mean the written value was split, as the comma in "1,5" would do
    // without its quotes.
    EXPECT_EQ(csv.CsvNextField(), CsvFieldKind::None);
    EXPECT_TRUE(dialogs.messages.empty());
}

// The picture, not the value's type, decides the quotes: the same day number is quoted under @D17
// and @s10 but bare under @n7, and 2.25 is quoted under @s20. Text stays quoted even under a
// number picture. An @s width does not cut: 100 characters under @s10 are written whole. The last
// argument turns each case's name into its test name, so names must be unique and made of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    CsvExchange, CsvPictureField,
    testing::Values(
        PictureCase{"TextWithQuote", std::string("a\"b"), "@s20", "\"a\"\"b\"", ReadAs::Field, "a\"b"},
        PictureCase{"TextWithLineBreak", std::string("a\r\nb"), "@S1000", "\"a|b\"", ReadAs::Field, "a|b"},
        PictureCase{"TextWiderThanItsPicture", std::string(100, 'n'), "@s10",
                    "\"" + std::string(100, 'n') + "\"", ReadAs::Field, std::string(100, 'n')},
        PictureCase{"DecimalAsNumber", -1.5, "@n-7.1", "-1.5", ReadAs::Number, "-1.5"},
        PictureCase{"WholeAsNumber", std::int64_t{42}, "@N10", "42", ReadAs::Number, "42"},
        PictureCase{"TextAsNumberKeepsItsComma", std::string("1,5"), "@N4", "\"1,5\"", ReadAs::Number, "1.5"},
        PictureCase{"DecimalAsText", 2.25, "@s20", "\"2.25\"", ReadAs::Field, "2.25"},
        PictureCase{"DateAsShortDate", std::int64_t{halloween1959()}, "@D17", "\"31/10/1959\"",
                    ReadAs::Picture, dayText()},
        PictureCase{"DateAsShortDateLowerCase", std::int64_t{halloween1959()}, "@d17", "\"31/10/1959\"",
                    ReadAs::Picture, dayText()},
        PictureCase{"DateAsDayMonthYear", std::int64_t{halloween1959()}, "@D6", "\"31/10/1959\"",
                    ReadAs::Picture, dayText()},
        PictureCase{"DateAsLongDate", std::int64_t{halloween1959()}, "@D4", "\"October 31, 1959\"",
                    ReadAs::Picture, dayText()},
        PictureCase{"DateAsDigits", std::int64_t{halloween1959()}, "@D12", "\"19591031\"", ReadAs::Picture,
                    dayText()},
        PictureCase{"DateAsText", std::int64_t{halloween1959()}, "@s10", "\"" + dayText() + "\"",
                    ReadAs::Field, dayText()},
        PictureCase{"DateAsNumber", std::int64_t{halloween1959()}, "@n7", dayText(), ReadAs::Number,
                    dayText()},
        PictureCase{"TimeAsShortTime", std::int64_t{halfPastFive()}, "@t7", "\"17:30\"", ReadAs::Picture,
                    timeText()},
        PictureCase{"TimeTwelveHour", std::int64_t{halfPastFive()}, "@t3",
                    "\"" + core::Picture("@t3").format(halfPastFive()) + "\"", ReadAs::Picture, timeText()},
        PictureCase{"TimeWithSeconds", std::int64_t{halfPastFive()}, "@T4", "\"17:30:00\"", ReadAs::Picture,
                    timeText()},
        PictureCase{"TimeAsNumber", std::int64_t{halfPastFive()}, "@N8", timeText(), ReadAs::Number,
                    timeText()}),
    [](const auto& info) { return std::string(info.param.name); });

class CsvDeformat : public testing::Test {
protected:
    // Reads a file of one line and cuts its first field.
    void readFirstField(const std::string& line) {
        folder.write("in.csv", line + "\r\n");
        ASSERT_GT(csv.CsvChooseImportFile(folder.file("in.csv").string()), 0);
        ASSERT_GT(csv.CsvReadLine(), 0);
        ASSERT_NE(csv.CsvNextField(), CsvFieldKind::None);
    }

    ScopedDateTimeFormats formats{testFormats()};
    TempDataFolder folder;
    RecordingDialogs dialogs;
    CsvExchange csv{dialogs};
};

// The second call must leave the day number alone instead of trying to read it as a date again.
// Moving to the next field allows one conversion more, here of 01/01/2000.
TEST_F(CsvDeformat, FieldIsDeformattedOncePerField) {
    readFirstField("\"31/10/1959\",\"01/01/2000\"");
    csv.CsvDeformatField("@D17");
    EXPECT_EQ(csv.CsvField(), dayText());
    csv.CsvDeformatField("@D17");
    EXPECT_EQ(csv.CsvField(), dayText());

    ASSERT_NE(csv.CsvNextField(), CsvFieldKind::None);
    csv.CsvDeformatField("@D6");
    EXPECT_EQ(csv.CsvField(), std::to_string(core::makeDate(1, 1, 2000)));
}

// Only date and time pictures convert here; the leading blank and the thousands comma of "
// 1,234.5" both survive @N30.9.
TEST_F(CsvDeformat, TextAndNumberPicturesLeaveTheFieldAsRead) {
    readFirstField("\"31/10/1959\",\" 1,234.5\"");
    csv.CsvDeformatField("@S1000");
    EXPECT_EQ(csv.CsvField(), "31/10/1959");
    ASSERT_NE(csv.CsvNextField(), CsvFieldKind::None);
    csv.CsvDeformatField("@N30.9");
    EXPECT_EQ(csv.CsvField(), " 1,234.5");
}

// The unreadable text is dropped, not kept, so a caller sees an empty field instead of a wrong day
// number.
TEST_F(CsvDeformat, TextThatIsNoDateGivesAnEmptyField) {
    readFirstField("\"not a date\"");
    csv.CsvDeformatField("@D17");
    EXPECT_EQ(csv.CsvField(), "");
}

} // namespace
