// Several processes adding alarms to one file at the same moment, as several copies of the program (or the
// program and its service) do.
#include "tests/data/DataFolderFixture.h"

#include "data/Alarms.h"

#include <set>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

using store::Status;

using ConcurrentWriters = DataFolderTest;

// Forks four writers that wait on one pipe, lets them go together, then reads the file back. Two
// alarms given the same number would leave fewer than 4 * 400 = 1600 entries in the set of
// numbers.
TEST_F(ConcurrentWriters, ProcessesAddingAlarmsAtOnceAllSucceedWithNumbersOfTheirOwn) {
    constexpr int kProcesses = 4;
    constexpr int kAlarmsEach = 400; // 1,000 each takes a minute and finds nothing more
    // Must come before fork(), since a child inherits whatever the parent has open. Each process
    // then makes its own file objects with DictionaryInit.
    DictionaryKill(); // the children must not share this process's connections
    int start[2];
    ASSERT_EQ(pipe(start), 0);
    std::vector<pid_t> children;
    for (int p = 0; p < kProcesses; ++p) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // The read blocks until the parent writes, and each child takes one byte, so four
            // bytes release four children.
            char signal = 0;
            (void)!read(start[0], &signal, 1);
            DictionaryInit();
            int failures = 0;
            for (int i = 0; i < kAlarmsEach; ++i) {
                auto& alarms = Access<Alarms>();
                // Priming and saving are counted apart, so one alarm can add two failures.
                failures += alarms.primeRecord() != Status::Ok;
                alarms.record().Note = "process " + std::to_string(p) + " alarm " + std::to_string(i);
                failures += alarms.insert() != Status::Ok;
            }
            // An exit status keeps only eight bits, so 256 failures would read as 0 without the
            // cap. _exit also keeps the child from running on into the parent's test code.
            _exit(std::min(failures, 100));
        }
        children.push_back(child);
    }
    // All start together.
    ASSERT_EQ(write(start[1], std::string(kProcesses, 'x').data(), kProcesses), kProcesses);
    for (const pid_t child : children) {
        int status = 0;
        waitpid(child, &status, 0);
        EXPECT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 0) << "saves that failed in one process";
    }
    close(start[0]);
    close(start[1]);

    DictionaryInit();
    auto& alarms = Access<Alarms>();
    ASSERT_EQ(alarms.setOrder(Alarms::KeyZozodNo), Status::Ok);
    std::set<std::int32_t> numbers;
    // Every note names its process and index, so a lost or overwritten alarm shows up as a missing
    // note.
    std::set<std::string> notes;
    while (alarms.next() == Status::Ok) {
        numbers.insert(alarms.record().ZozodNo);
        EXPECT_FALSE(alarms.record().Note.empty()) << "blank alarm " << alarms.record().ZozodNo;
        notes.insert(alarms.record().Note.str());
    }
    EXPECT_EQ(numbers.size(), static_cast<std::size_t>(kProcesses * kAlarmsEach));
    EXPECT_EQ(notes.size(), static_cast<std::size_t>(kProcesses * kAlarmsEach));
    EXPECT_TRUE(errors->shown().empty());
}
