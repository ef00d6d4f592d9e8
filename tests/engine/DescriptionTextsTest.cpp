/*
 * Pins the wording built from numeric action and recurrence codes. Action texts are checked in a
 * loop over the codes, recurrence summaries through a table whose rows supply the type, count,
 * weekday flags and day number. Codes outside the known range give an empty text in both. The last
 * test ties the order of the recurrence enum to the table of type texts.
 */
#include "engine/DescriptionTexts.h"

#include "engine/RecurrenceTypes.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

TEST(ActionDescription, NamesEveryActionAndTheFtpDirection) {
    const char* expected[] = {"Pop Up",       "Program", "Sound",    "Email",   "Backup",  "Say Message",
                              "Say Time",     "",        "Shutdown", "Restart", "Log Off", "Open File",
                              "Open Web Page"};
    for (int action = 0; action <= 12; ++action) {
        // Slot 7 of the array is a placeholder that keeps later texts at their own codes, such as
        // Open Web Page at 12; the text of action 7 depends on the second argument.
        if (action != 7) {
            EXPECT_EQ(ActionDescription(action, 0), expected[action]) << action;
        }
    }
    EXPECT_EQ(ActionDescription(7, 0), "FTP Upload");
    EXPECT_EQ(ActionDescription(7, 1), "FTP Download");
    // A direction other than 0 or 1 gives no text, not a default of upload.
    EXPECT_EQ(ActionDescription(7, 2), "");
    EXPECT_EQ(ActionDescription(13, 0), "");
    EXPECT_EQ(ActionDescription(-1, 0), "");
}

using Days = std::array<std::int32_t, 7>; // Monday first
constexpr Days kNone{};
constexpr Days kMonday{1, 0, 0, 0, 0, 0, 0};
// Indexes 0 and 4 are Monday and Friday, which come out as "Mon Fri".
constexpr Days kMondayFriday{1, 0, 0, 0, 1, 0, 0};
constexpr Days kMondayWednesday{1, 0, 1, 0, 0, 0, 0};
constexpr Days kEveryDay{1, 1, 1, 1, 1, 1, 1};

struct RecurrenceCase {
    int type;
    std::int32_t count;
    Days days;
    // Shows up in the text of type 13, as in "on or after day 15".
    std::int32_t onOrAfterDay;
    const char* expected;
};

void PrintTo(const RecurrenceCase& c, std::ostream* out) {
    *out << '"' << c.expected << '"';
}

class RecurrenceDescriptionTest : public ::testing::TestWithParam<RecurrenceCase> {};

TEST_P(RecurrenceDescriptionTest, SummarisesTheRecurrence) {
    const RecurrenceCase c = GetParam();
    EXPECT_EQ(RecurrenceDescription(c.type, c.count, c.days, c.onOrAfterDay), c.expected);
}

// Flagged days are listed from Monday on for types 7 and 9 to 12, and with none flagged the list
// drops out without leaving a double space. Types 0, 4 and 16 are given a Monday and do not
// mention it. The count is printed as it stands: no singular form ("1 Days") and no refusal of a
// negative ("-2 Months").
INSTANTIATE_TEST_SUITE_P(
    Table, RecurrenceDescriptionTest,
    ::testing::Values(RecurrenceCase{0, 3, kMonday, 0, "Never"}, RecurrenceCase{1, 5, kNone, 0, "5 Minutes"},
                      RecurrenceCase{2, 12, kNone, 0, "12 Hours"}, RecurrenceCase{3, 1, kNone, 0, "1 Days"},
                      RecurrenceCase{4, 2, kMonday, 0, "2 Weeks"}, RecurrenceCase{5, 6, kNone, 0, "6 Months"},
                      RecurrenceCase{6, 1, kNone, 0, "1 Years"},
                      RecurrenceCase{7, 2, kMondayFriday, 0, "Last Mon Fri Every 2 Mths"},
                      RecurrenceCase{7, 1, kNone, 0, "Last Every 1 Mths"},
                      RecurrenceCase{8, 3, kNone, 0, "End Of Every 3 Mths"},
                      RecurrenceCase{9, 1, kMonday, 0, "1st Mon Every 1 Mths"},
                      RecurrenceCase{9, 3, kMondayWednesday, 0, "1st Mon Wed Every 3 Mths"},
                      RecurrenceCase{10, 1, kMonday, 0, "2nd Mon Every 1 Mths"},
                      RecurrenceCase{11, 1, kMonday, 0, "3rd Mon Every 1 Mths"},
                      RecurrenceCase{12, 4, kEveryDay, 0, "4th Mon Tue Wed Thu Fri Sat Sun Every 4 Mths"},
                      RecurrenceCase{13, 1, kNone, 15, "Every 1 Mths on 1st Business Day on or after day 15"},
                      RecurrenceCase{14, 2, kNone, 0, "Every 2 Mths on First Business Day"},
                      RecurrenceCase{15, 1, kNone, 0, "Every 1 Mths on Last Business Day"},
                      RecurrenceCase{5, -2, kNone, 0, "-2 Months"}, RecurrenceCase{16, 1, kMonday, 0, ""},
                      RecurrenceCase{-1, 1, kMonday, 0, ""}));

// Uncut, the text would have 68 characters: 58 up to the last number and ten digits for it. The
// limit leaves two of those digits, "21".
TEST(RecurrenceDescription, IsCutAtSixtyCharacters) {
    const std::string text = RecurrenceDescription(13, 2147483647, kNone, 2147483647);
    EXPECT_EQ(text, std::string("Every 2147483647 Mths on 1st Business Day on or after day 21"));
    EXPECT_EQ(text.size(), 60u);
}

TEST(RecurrenceTypes, SixteenTextsInCodeOrder) {
    // Using the enum value as the index catches a type inserted in the enum but not in the table,
    // or the other way round.
    EXPECT_EQ(kRecurrenceTypeTexts[static_cast<int>(RecurrenceType::Never)], "Never");
    EXPECT_EQ(kRecurrenceTypeTexts[static_cast<int>(RecurrenceType::MonthsAtEndOfMonth)],
              "Months At End Of The Month");
    EXPECT_EQ(kRecurrenceTypeTexts[static_cast<int>(RecurrenceType::MonthsOn1stBusinessDayOnOrAfterDay)],
              "Months On 1st Bus Day On Or After Day");
    EXPECT_EQ(kRecurrenceTypeTexts[static_cast<int>(RecurrenceType::MonthsOnLastBusinessDay)],
              "Months On Last Business Day");
    for (std::string_view text : kRecurrenceTypeTexts)
        EXPECT_LE(text.size(), 50u); // RecTypes holds 50 characters
}

} // namespace
