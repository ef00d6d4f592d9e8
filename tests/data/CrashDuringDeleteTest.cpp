/*
 * Checks that deleting an alarm together with its related records is all or nothing, even when the
 * process doing it dies. Each round saves one alarm with 20000 backup lines and a note, forks a
 * child that starts the delete, and kills it after a set delay. The parent then opens the files
 * again and compares what is left of the three kinds of record. File objects are dropped before
 * each fork and made again on both sides after it.
 */
#include "tests/data/DataFolderFixture.h"

#include "data/Alarms.h"
#include "data/Backup.h"
#include "data/ZozodRTF.h"

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

using store::Status;

namespace {

// Counts the whole file, not just one alarm's records, so the result is right only if earlier
// rounds left nothing behind.
int count(store::FileManagerBase& file, const char* key) {
    int n = 0;
    EXPECT_EQ(file.setOrder(key), Status::Ok);
    while (file.next() == Status::Ok)
        ++n;
    return n;
}

} // namespace

using CrashDuringDelete = DataFolderTest;

// The child deletes an alarm with many backup lines and is killed at a different moment each round; the files
// must then hold the alarm with every child or nothing of it.
TEST_F(CrashDuringDelete, KilledProcessLeavesTheAlarmWithAllItsChildrenOrNone) {
    constexpr int kLines = 20000;
    // Zero kills the child as soon as it reports ready; the longer waits let the delete get
    // further or even finish.
    const int delaysMicroseconds[] = {0, 2000, 8000, 20000, 60000};
    for (int delay : delaysMicroseconds) {
        const auto number = addAlarm();
        {
            // One transaction spans all the inserts, so the lines are committed together.
            auto transaction = Access<Backup>().transaction();
            for (int i = 0; i < kLines; ++i) {
                Access<Backup>().record() = Backup{number, "/data/" + std::to_string(i), 0};
                ASSERT_EQ(Access<Backup>().insert(), Status::Ok);
            }
            ASSERT_EQ(transaction.commit(), Status::Ok);
        }
        Access<ZozodRTF>().record() = ZozodRTF{number, "note"};
        ASSERT_EQ(Access<ZozodRTF>().insert(), Status::Ok);
        DictionaryKill(); // the child must not share this process's connections
        int ready[2];
        ASSERT_EQ(pipe(ready), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            DictionaryInit();
            // The fetch loads the alarm into the record buffer, which makes it the record that
            // deleteRecord works on.
            Access<Alarms>().record().ZozodNo = number;
            if (Access<Alarms>().fetch(Alarms::KeyZozodNo) != Status::Ok)
                _exit(2);
            char signal = 1;
            (void)!write(ready[1], &signal, 1);
            _exit(Relate<Alarms>().deleteRecord() == Status::Ok ? 0 : 3);
        }
        char signal = 0;
        // Waiting for the byte makes the delay run from just before the delete, not from the start
        // of the process.
        ASSERT_EQ(read(ready[0], &signal, 1), 1);
        usleep(delay);
        // SIGKILL cannot be caught, so no cleanup runs in the child. If it has already finished,
        // its process id stays reserved until waitpid, so no other process is hit.
        kill(child, SIGKILL);
        int exitStatus = 0;
        waitpid(child, &exitStatus, 0);
        close(ready[0]);
        close(ready[1]);

        DictionaryInit();
        Access<Alarms>().record().ZozodNo = number;
        const bool alarmLeft = Access<Alarms>().fetch(Alarms::KeyZozodNo) == Status::Ok;
        Access<Backup>().record().ZozodNo = number;
        // The range takes its alarm number from the record buffer, so that field is set first.
        ASSERT_EQ(Access<Backup>().setRange(Backup::KEYZozodNoSource, 1), Status::Ok);
        int lines = 0;
        while (Access<Backup>().next() == Status::Ok)
            ++lines;
        const int notes = count(Access<ZozodRTF>(), ZozodRTF::KEYZozodNo);
        SCOPED_TRACE("delay " + std::to_string(delay));
        if (alarmLeft) {
            EXPECT_EQ(lines, kLines);
            EXPECT_EQ(notes, 1);
            // Empties the files for the next round, whose count of notes must again be 1 or 0.
            ASSERT_EQ(Relate<Alarms>().deleteRecord(), Status::Ok);
        } else {
            EXPECT_EQ(lines, 0);
            EXPECT_EQ(notes, 0);
        }
    }
}
