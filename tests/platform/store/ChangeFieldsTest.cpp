// A change of only some fields: those fields are written and no others, only their checks run, another
// writer's change since the read refuses it as change() is refused, and a name the layout does not have is
// refused before anything is written.
#include "platform/store/DataFolder.h"
#include "platform/store/FileManager.h"
#include "tests/platform/store/TaskFile.h"
#include "tests/support/TempDataFolder.h"

#include <gtest/gtest.h>

using store::Status;

namespace {

class ChangeFieldsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(store::setDataFolder(folder.path()));
        tasks.record() = {1, "pear", 46001, 3};
        ASSERT_EQ(tasks.insert(), Status::Ok);
        tasks.record() = {2, "fig", 46002, 2};
        ASSERT_EQ(tasks.insert(), Status::Ok);
    }

    Task stored(std::int32_t number) {
        store::FileManager<Task> reader{taskLayout()};
        reader.record().Number = number;
        EXPECT_EQ(reader.fetch("TSK:KeyNumber"), Status::Ok);
        return reader.record();
    }

    void readTask(std::int32_t number) {
        tasks.record().Number = number;
        ASSERT_EQ(tasks.fetch("TSK:KeyNumber"), Status::Ok);
    }

    testing_support::TempDataFolder folder;
    store::ScopedRecordingErrorSink errors;
    store::FileManager<Task> tasks{taskLayout()};
};

TEST_F(ChangeFieldsTest, WritesTheNamedFieldsOnlyAndKeepsTheKeysInStep) {
    readTask(1);
    tasks.record().Due = 46005;
    tasks.record().Title = "not written";
    ASSERT_EQ(tasks.changeFields({"TSK:Due"}), Status::Ok);

    const Task after = stored(1);
    EXPECT_EQ(after.Due, 46005);
    EXPECT_EQ(std::string_view(after.Title), "pear");
    EXPECT_EQ(after.Priority, 3);
    // The key on the date, latest first, follows the new value.
    ASSERT_EQ(tasks.setOrder("TSK:KeyDue"), Status::Ok);
    ASSERT_EQ(tasks.next(), Status::Ok);
    EXPECT_EQ(tasks.record().Number, 1);
    // The write counts as a change: a second one from the same read goes through, as change()'s would.
    tasks.record().Number = 1;
    ASSERT_EQ(tasks.fetch("TSK:KeyNumber"), Status::Ok);
    tasks.record().Due = 46006;
    ASSERT_EQ(tasks.changeFields({"TSK:Due"}), Status::Ok);
    tasks.record().Due = 46007;
    EXPECT_EQ(tasks.changeFields({"tsk:due"}), Status::Ok) << "names compare without regard to case";
    EXPECT_EQ(stored(1).Due, 46007);
    EXPECT_TRUE(errors->shown().empty());
}

TEST_F(ChangeFieldsTest, IsRefusedAfterAnotherWriterChangedTheRecord) {
    readTask(1);
    store::FileManager<Task> other{taskLayout()};
    other.record().Number = 1;
    ASSERT_EQ(other.fetch("TSK:KeyNumber"), Status::Ok);
    other.record().Title = "banana";
    ASSERT_EQ(other.change(), Status::Ok);

    tasks.record().Due = 46009;
    EXPECT_EQ(tasks.changeFields({"TSK:Due"}), Status::ChangedByOther);
    const Task after = stored(1);
    EXPECT_EQ(after.Due, 46001);
    EXPECT_EQ(std::string_view(after.Title), "banana");
    EXPECT_EQ(errors->shown().size(), 1u);
    EXPECT_EQ(std::string_view(tasks.record().Title), "banana") << "the buffer holds the record as it is now";
}

TEST_F(ChangeFieldsTest, RunsOnlyTheChecksOfTheNamedFields) {
    readTask(2);
    tasks.record().Priority = 9; // outside 1 .. 5
    tasks.record().Due = 46010;
    EXPECT_EQ(tasks.changeFields({"TSK:Due"}), Status::Ok) << "the priority is not written, so not checked";
    EXPECT_EQ(stored(2).Priority, 2);

    EXPECT_EQ(tasks.changeFields({"TSK:Priority"}), Status::CheckFailed);
    EXPECT_EQ(errors->shown().size(), 1u);
    tasks.record().Priority = 2;
    tasks.record().Due = 9000000; // no date the store can keep
    EXPECT_EQ(tasks.changeFields({"TSK:Due"}), Status::CheckFailed);
    EXPECT_EQ(stored(2).Due, 46010);
}

TEST_F(ChangeFieldsTest, RefusesANameTheLayoutDoesNotHaveAndWritesNothing) {
    readTask(1);
    tasks.record().Due = 46011;
    EXPECT_EQ(tasks.changeFields({"TSK:Due", "TSK:Colour"}), Status::Failed);
    EXPECT_EQ(stored(1).Due, 46001);
}

} // namespace
