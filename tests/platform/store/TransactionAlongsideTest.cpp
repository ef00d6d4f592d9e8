// A transaction that takes a second file alongside: what is added to it is kept with the first file's own
// writes, or lost with them, even when the process dies before the commit.
#include "platform/store/DataFolder.h"
#include "platform/store/FileManager.h"
#include "tests/platform/store/TaskFile.h"
#include "tests/support/OtherWriter.h"
#include "tests/support/TempDataFolder.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

using store::Status;

namespace {

struct Done {
    std::int32_t Task = 0;
    store::String<30> Text;
};

const store::RecordLayout<Done>& doneLayout() {
    static const auto layout = [] {
        store::RecordLayout<Done> l("Done", "DON", "DONE", 1);
        l.field("DON:Task", &Done::Task).field("DON:Text", &Done::Text);
        // The key takes repeated values, since moving the same task twice leaves two notes for
        // task 1.
        l.addKey("DON:KeyTask", {"DON:Task"}, false, false);
        return l;
    }();
    return layout;
}

class TransactionAlongside : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(store::setDataFolder(folder.path()));
        // Priority 3 is the mark of an unchanged file; a kept transaction shows as 5.
        tasks.record() = Task{1, "water the plants", 0, 3};
        ASSERT_EQ(tasks.insert(), Status::Ok);
        ASSERT_EQ(done.open(), Status::Ok);
    }

    // Moves task 1 to priority 5 and notes it in the other file, in one transaction; commits when asked.
    Status moveAndNote(bool commit) {
        // Ends with the function, so each return without a commit, the early ones included, gives
        // up the writes to both files.
        store::Transaction transaction = tasks.transaction(done);
        if (!transaction.began())
            return Status::Failed;
        tasks.record().Number = 1;
        if (tasks.fetch("TSK:KeyNumber") != Status::Ok)
            return Status::Failed;
        tasks.record().Priority = 5;
        done.record() = Done{1, "priority 5"};
        // The first file's change belongs to the transaction by itself, while the second file's
        // insert has to be given it. If the change fails, the note isn't tried.
        if (tasks.change() != Status::Ok || done.insertWithin(transaction) != Status::Ok)
            return Status::Failed;
        return commit ? transaction.commit() : Status::Ok;
    }

    std::int32_t priority() {
        tasks.record().Number = 1;
        // Fetches again rather than trusting the buffer, which still holds the 5 that moveAndNote
        // put there even when nothing was committed.
        EXPECT_EQ(tasks.fetch("TSK:KeyNumber"), Status::Ok);
        return tasks.record().Priority;
    }

    int notes() {
        int count = 0;
        // Setting the order starts the read from the beginning again, so the notes can be counted
        // more than once in a test.
        EXPECT_EQ(done.setOrder("DON:KeyTask"), Status::Ok);
        while (done.next() == Status::Ok)
            ++count;
        return count;
    }

    testing_support::TempDataFolder folder;
    store::ScopedRecordingErrorSink errors;
    store::FileManager<Task> tasks{taskLayout()};
    store::FileManager<Done> done{doneLayout()};
};

TEST_F(TransactionAlongside, BothFilesKeepTheCommit) {
    ASSERT_EQ(moveAndNote(true), Status::Ok);
    EXPECT_EQ(priority(), 5);
    EXPECT_EQ(notes(), 1);
    ASSERT_EQ(moveAndNote(true), Status::Ok) << "the second file can be taken again";
    EXPECT_EQ(notes(), 2);
}

TEST_F(TransactionAlongside, NeitherFileKeepsATransactionNotCommitted) {
    // Ok here means that both writes went through and only the commit was left out, so the values
    // below show the undoing and not a failed write.
    ASSERT_EQ(moveAndNote(false), Status::Ok);
    EXPECT_EQ(priority(), 3);
    EXPECT_EQ(notes(), 0);
}

TEST_F(TransactionAlongside, AProcessKilledBeforeItsCommitLeavesNeitherFileChanged) {
    const pid_t child = ::fork();
    if (child == 0) {
        // The child makes its own managers because an SQLite connection opened before a fork must
        // not be used after it. It leaves through _exit, so no destructor ends the transaction for
        // it; the next to read the files finds them as a killed process would leave them.
        store::FileManager<Task> childTasks{taskLayout()};
        store::FileManager<Done> childDone{doneLayout()};
        store::Transaction transaction = childTasks.transaction(childDone);
        childTasks.record().Number = 1;
        (void)childTasks.fetch("TSK:KeyNumber");
        childTasks.record().Priority = 5;
        (void)childTasks.change();
        childDone.record() = Done{1, "priority 5"};
        (void)childDone.insertWithin(transaction);
        ::_exit(0); // as a kill -9 between the writes and the commit
    }
    ASSERT_GT(child, 0);
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_EQ(priority(), 3);
    EXPECT_EQ(notes(), 0);
}

TEST_F(TransactionAlongside, ASecondFileHeldByAnotherProgramKeepsTheTransactionFromBeginning) {
    // With no busy wait, the transaction is refused at once instead of waiting for the other
    // program to let go.
    tasks.setBusyWait(0);
    testing_support::OtherWriter other(done.path(), 0);
    ASSERT_TRUE(other.holds());
    // Nobody holds the tasks file, so the refusal comes from the second file alone. The
    // transaction is a temporary and is gone at the end of this line; were the first file still
    // held after it, the move below would fail.
    EXPECT_FALSE(tasks.transaction(done).began());
    EXPECT_EQ(other.finish(), 0);
    EXPECT_EQ(moveAndNote(true), Status::Ok) << "and the first file is free again";
}

} // namespace
