// A read of only some fields: the fields asked for and no others, in a key's order either way or in the
// order added, conditions whose values are bound (a value that looks like SQL is only a value), the
// buffer left alone, a record changed since the last read seen as it is now, and names the layout does not
// have refused before anything is read.
#include "platform/store/DataFolder.h"
#include "platform/store/FileManager.h"
#include "tests/platform/store/TaskFile.h"
#include "tests/support/TempDataFolder.h"

#include <gtest/gtest.h>

#include <stdexcept>

using store::Comparison;
using store::Status;

namespace {

struct Seen {
    std::int64_t position = 0;
    std::vector<store::Value> values; // by column
    std::int64_t number() const { return store::asInteger(values.at(taskColumn("TSK:Number"))); }
};

class FieldReadTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(store::setDataFolder(folder.path()));
        const Task added[] = {
            {1, "pear", 46001, 3}, {2, "Apple", 0, 1}, {3, "x' OR '1'='1", 46003, 2}, {4, "fig", 46002, 3}};
        for (const Task& task : added) {
            tasks.record() = task;
            ASSERT_EQ(tasks.insert(), Status::Ok);
            positions.push_back(tasks.position());
        }
    }

    std::vector<Seen> read(const store::FieldRead& request, Status expected = Status::Ok) {
        std::vector<Seen> seen;
        EXPECT_EQ(tasks.readFieldValues(request,
                                        [&](std::int64_t position, const std::vector<store::Value>& values) {
                                            seen.push_back({position, values});
                                        }),
                  expected);
        return seen;
    }

    static std::vector<std::int64_t> numbers(const std::vector<Seen>& seen) {
        std::vector<std::int64_t> numbers;
        for (const Seen& one : seen)
            numbers.push_back(one.number());
        return numbers;
    }

    testing_support::TempDataFolder folder;
    store::ScopedRecordingErrorSink errors;
    store::FileManager<Task> tasks{taskLayout()};
    std::vector<std::int64_t> positions;
};

TEST_F(FieldReadTest, ReadsOnlyTheFieldsAskedForWithEachRecordsPosition) {
    const auto seen = read({.key = "TSK:KeyTitle", .fields = {"TSK:Number", "TSK:Due"}});
    ASSERT_EQ(seen.size(), 4u);
    EXPECT_EQ(seen[0].number(), 2); // Apple: the key ignores case
    for (const Seen& one : seen) {
        EXPECT_EQ(one.position, positions[static_cast<std::size_t>(one.number() - 1)]);
        EXPECT_EQ(one.values.at(taskColumn("TSK:Title")), store::Value{})
            << "a field not asked for is not read";
        EXPECT_EQ(one.values.at(taskColumn("TSK:Priority")), store::Value{});
    }
    EXPECT_EQ(seen[1].values.at(taskColumn("TSK:Due")), store::Value{std::int64_t{46002}}); // fig, as a day
    // The record a caller makes of them holds those fields; the others stay empty.
    Task task;
    tasks.recordLayout().fromValues(seen[1].values, {taskLayout().findField("TSK:Due")}, task);
    EXPECT_EQ(task.Due, 46002);
}

TEST_F(FieldReadTest, GivesTheKeysOrderEitherWayOrTheOrderAdded) {
    struct Case {
        store::FieldRead request;
        std::vector<std::int64_t> numbers;
    };
    const Case cases[] = {
        {{.key = "TSK:KeyTitle", .fields = {"TSK:Number"}}, {2, 4, 1, 3}},
        {{.key = "TSK:KeyTitle", .reversed = true, .fields = {"TSK:Number"}}, {3, 1, 4, 2}},
        {{.key = "TSK:KeyDue", .fields = {"TSK:Number"}}, {3, 4, 1, 2}}, // a descending component
        {{.key = "TSK:KeyDue", .reversed = true, .fields = {"TSK:Number"}}, {2, 1, 4, 3}},
        {{.fields = {"TSK:Number"}}, {1, 2, 3, 4}},
        {{.reversed = true, .fields = {"TSK:Number"}}, {4, 3, 2, 1}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(numbers(read(c.request)), c.numbers)
            << c.request.key << (c.request.reversed ? " reversed" : "");
}

TEST_F(FieldReadTest, ConditionsCompareWithBoundValues) {
    using Conditions = std::vector<store::FieldCondition>;
    struct Case {
        Conditions conditions;
        std::vector<std::int64_t> numbers;
    };
    const Case cases[] = {
        {{{"TSK:Priority", Comparison::Equal, std::int64_t{3}}}, {1, 4}},
        {{{"TSK:Due", Comparison::NotEqual, std::int64_t{0}}}, {1, 3, 4}}, // a date given as its day number
        {{{"TSK:Due", Comparison::Equal, std::int64_t{46003}}}, {3}},
        {{{"TSK:Priority", Comparison::Equal, std::int64_t{3}},
          {"TSK:Due", Comparison::NotEqual, std::int64_t{46002}}},
         {1}},
        // Text that would change a statement pasted into it is only a value: it finds the one record that
        // holds it, and a title close to it finds none.
        {{{"TSK:Title", Comparison::Equal, std::string("x' OR '1'='1")}}, {3}},
        {{{"TSK:Title", Comparison::Equal, std::string("' OR '1'='1")}}, {}},
        {{{"TSK:Title", Comparison::Equal, std::string("PEAR")}}, {}}, // texts compare exactly
    };
    for (const Case& c : cases)
        EXPECT_EQ(numbers(read({.fields = {"TSK:Number"}, .conditions = c.conditions})), c.numbers)
            << c.conditions.size() << " condition(s) on " << c.conditions.front().field;
}

TEST_F(FieldReadTest, LeavesTheBufferAloneAndSeesARecordChangedSinceTheLastRead) {
    tasks.record().Title = "fig";
    ASSERT_EQ(tasks.fetch("TSK:KeyTitle"), Status::Ok);
    const std::int64_t held = tasks.position();

    const store::FieldRead titles{.key = "TSK:KeyTitle", .fields = {"TSK:Number", "TSK:Title"}};
    ASSERT_EQ(read(titles).size(), 4u);
    EXPECT_EQ(tasks.position(), held);
    EXPECT_EQ(tasks.record().Number, 4);
    EXPECT_EQ(tasks.record().Priority, 3) << "the buffer keeps the whole record it held";

    // Another thread's manager changes a record after the list was read.
    store::FileManager<Task> other{taskLayout()};
    other.record().Title = "pear";
    ASSERT_EQ(other.fetch("TSK:KeyTitle"), Status::Ok);
    other.record().Title = "banana";
    ASSERT_EQ(other.change(), Status::Ok);

    const auto again = read(titles);
    EXPECT_EQ(numbers(again), (std::vector<std::int64_t>{2, 1, 4, 3}));
    EXPECT_EQ(again[1].values.at(taskColumn("TSK:Title")), store::Value{std::string("banana")});
    // The whole record is there for a form, read by its key.
    tasks.record().Title = "banana";
    ASSERT_EQ(tasks.fetch("TSK:KeyTitle"), Status::Ok);
    EXPECT_EQ(tasks.position(), again[1].position);
    EXPECT_EQ(tasks.record().Due, 46001);
}

TEST_F(FieldReadTest, AReadEndedByAThrowingCallerLetsWritersIn) {
    EXPECT_THROW((void)tasks.readFieldValues({.key = "TSK:KeyTitle", .fields = {"TSK:Number"}},
                                             [](std::int64_t, const std::vector<store::Value>&) {
                                                 throw std::runtime_error("the caller gave up");
                                             }),
                 std::runtime_error);
    store::FileManager<Task> other{taskLayout()};
    other.setBusyWait(0);
    other.record() = {5, "plum", 46004, 1};
    EXPECT_EQ(other.insert(), Status::Ok) << "the read still held the file";
}

TEST_F(FieldReadTest, RefusesNamesTheLayoutDoesNotHaveBeforeReadingAnything) {
    const store::FieldRead unknown[] = {
        {.key = "TSK:KeyNone", .fields = {"TSK:Number"}},
        {.fields = {"TSK:Number", "TSK:Colour"}},
        {.fields = {"TSK:Number"}, .conditions = {{"TSK:Colour", Comparison::Equal, std::int64_t{1}}}},
    };
    for (const store::FieldRead& request : unknown)
        EXPECT_TRUE(read(request, Status::Failed).empty());
}

} // namespace
