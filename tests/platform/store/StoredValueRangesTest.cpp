/*
 * Checks that insert and change hold a record's values to the same rules. Each row of the table
 * sets a value in a record and names the message expected, or an empty title where the record is
 * to be stored. The limits come from the kinds the layout gives its fields, and the sink records
 * what the store says. The single test runs once for each row, with a data folder and file of its
 * own, first inserting the value and then bringing it in by changing a blank record.
 */
#include "platform/core/DayNumber.h"
#include "platform/store/DataFolder.h"
#include "platform/store/FileManager.h"
#include "tests/support/TempDataFolder.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <ostream>

using store::Status;

namespace {

struct Reading {
    std::int32_t Day = 0;
    std::int32_t At = 0;
    double Amount = 0;
    std::int32_t Count = 0;
};

const store::RecordLayout<Reading>& readingLayout() {
    static const auto layout = [] {
        store::RecordLayout<Reading> l("Readings", "RDG", "READINGS", 1);
        // Day, At and Count are all 32-bit numbers in the record; it is the kind given here that
        // limits the first two to dates and times, while Count takes any value.
        l.field("RDG:Day", &Reading::Day, store::FieldKind::Date)
            .field("RDG:At", &Reading::At, store::FieldKind::Time)
            .field("RDG:Amount", &Reading::Amount, store::FieldKind::Decimal, 9, 2)
            .field("RDG:Count", &Reading::Count);
        // Repeated amounts have to be allowed: a row such as FirstDay leaves Amount at 0, and the
        // blank record inserted after it has the same amount.
        l.addKey("RDG:KeyAmount", {"RDG:Amount"}, false, false);
        return l;
    }();
    return layout;
}

struct ValueCase {
    const char* name;
    std::function<void(Reading&)> set;
    const char* title; // "" when the record is stored
    const char* text;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// ValueCase. Without it a failure would print the case as raw bytes.
void PrintTo(const ValueCase& c, std::ostream* out) {
    *out << c.name;
}

class StoredValueRanges : public ::testing::TestWithParam<ValueCase> {
protected:
    void SetUp() override { ASSERT_TRUE(store::setDataFolder(folder.path())); }

    testing_support::TempDataFolder folder;
    store::ScopedRecordingErrorSink errors;
    store::FileManager<Reading> readings{readingLayout()};
};

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInfinity = std::numeric_limits<double>::infinity();
// The sentence gives the range for a date that is set; 0 lies outside it and is still stored, as
// the NoDateOrTime row shows.
const char* const kDateRange = "The value of RDG:Day must be in range 1 January 1801 to 31 December 9999.";
const char* const kTimeRange = "The value of RDG:At must be in range 0:00 to 23:59:59.99.";

TEST_P(StoredValueRanges, AreStoredOrRefusedSayingWhatIsWrong) {
    const ValueCase& c = GetParam();
    // The other fields are still zero here, which is accepted, so a refusal can come only from
    // what the case sets.
    c.set(readings.record());
    const bool stored = *c.title == '\0';
    EXPECT_EQ(readings.insert(), stored ? Status::Ok : Status::CheckFailed);
    if (stored) {
        EXPECT_TRUE(errors->shown().empty());
    } else {
        // Compares the whole list, so a second message would fail too. It stands before the change
        // below, which adds its own message to the same sink when it is refused.
        EXPECT_EQ(errors->shown(), (std::vector<store::FileMessage>{{c.title, c.text}}));
    }
    // A record already stored is held to the same rule when it changes.
    readings.record() = Reading{};
    // A refused insert leaves no stored record to change, so a blank one goes in first and becomes
    // the record in hand.
    ASSERT_EQ(readings.insert(), Status::Ok);
    c.set(readings.record());
    EXPECT_EQ(readings.change(), stored ? Status::Ok : Status::CheckFailed);
}

// Limits are tried on both sides: the last day is stored and the day after it refused, and
// likewise kHundredthsPerDay and one more. The names become part of the test names, so they must
// be unique and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Table, StoredValueRanges,
    ::testing::Values(
        ValueCase{"NoDateOrTime", [](Reading& r) { r = Reading{0, 0, 1.5, 1}; }, "", ""},
        ValueCase{"FirstDay", [](Reading& r) { r.Day = core::kFirstDay; }, "", ""},
        ValueCase{"LastDay", [](Reading& r) { r.Day = core::kLastDay; }, "", ""},
        ValueCase{"NegativeDate", [](Reading& r) { r.Day = -1; }, "Range Error", kDateRange},
        ValueCase{"DayBeforeTheFirst", [](Reading& r) { r.Day = core::kFirstDay - 1; }, "Range Error",
                  kDateRange},
        ValueCase{"DayAfterTheLast", [](Reading& r) { r.Day = core::kLastDay + 1; }, "Range Error",
                  kDateRange},
        ValueCase{"LargestNumberAsDate", [](Reading& r) { r.Day = std::numeric_limits<std::int32_t>::max(); },
                  "Range Error", kDateRange},
        ValueCase{"Midnight", [](Reading& r) { r.At = core::kMidnight; }, "", ""},
        ValueCase{"LastHundredth", [](Reading& r) { r.At = core::kHundredthsPerDay; }, "", ""},
        ValueCase{"NegativeTime", [](Reading& r) { r.At = -100; }, "Range Error", kTimeRange},
        ValueCase{"TimePastTheDay", [](Reading& r) { r.At = core::kHundredthsPerDay + 1; }, "Range Error",
                  kTimeRange},
        ValueCase{"NotANumber", [](Reading& r) { r.Amount = kNaN; }, "Value Error",
                  "The value of RDG:Amount is not a number."},
        ValueCase{"Infinite", [](Reading& r) { r.Amount = -kInfinity; }, "Value Error",
                  "The value of RDG:Amount is not a number."},
        ValueCase{"AnyWholeNumber", [](Reading& r) { r.Count = -2147483647 - 1; }, "", ""}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
