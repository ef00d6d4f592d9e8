/*
 * Exercises one small file with two keys through a FileManager, whose record buffer carries search
 * values in and found records out. The fixture inserts five entries before each test; a test then
 * chooses an order or a range and steps through it, or fetches by key or by position. Three tests
 * first close the manager, alter the file from outside (through SQLite, by overwriting it, by its
 * permissions) and open it again. Whatever the store would tell the user lands in the recording
 * sink, where the tests compare it word for word or check that nothing came.
 */
#include "platform/store/KeyedFile.h"
#include "platform/store/DataFolder.h"
#include "platform/store/FileManager.h"
#include "tests/support/TempDataFolder.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <grp.h>
#include <pwd.h>
#include <sys/wait.h>
#include <unistd.h>

using store::Status;

namespace {

// The order of the fields matters to the tests, which fill an entry by position as owner, day,
// name.
struct Entry {
    std::int32_t Owner = 0;
    std::int32_t Day = 0;
    store::String<10> Name;
};

const store::RecordLayout<Entry>& entryLayout() {
    static const auto layout = [] {
        store::RecordLayout<Entry> l("Entries", "ENT", "ENTRIES", 1);
        l.field("ENT:Owner", &Entry::Owner).field("ENT:Day", &Entry::Day).field("ENT:Name", &Entry::Name);
        // The minus makes the day run downwards within an owner, so owner 1 gives 30, 20, 10
        // before owner 2 gives 7, 5.
        l.addKey("ENT:KeyOwnerDay", {"ENT:Owner", "-ENT:Day"}, false, false);
        // The last argument makes this key case-blind: "A" and "a" count as equal, and both may be
        // stored because the key takes repeated values.
        l.addKey("ENT:KeyName", {"ENT:Name"}, false, true);
        return l;
    }();
    return layout;
}

class KeyedFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(store::setDataFolder(folder.path()));
        // Added in an order that neither key gives: the days go in as 10, 5, 30, 7, 20, so a read
        // that ignored the key would show.
        for (auto [owner, day, name] : std::vector<std::tuple<int, int, const char*>>{
                 {1, 10, "b"}, {2, 5, "A"}, {1, 30, "c"}, {2, 7, "a"}, {1, 20, "B"}}) {
            entries.record() = Entry{owner, day, name};
            ASSERT_EQ(entries.insert(), Status::Ok);
        }
    }

    // Reads on from where the manager stands, so the caller sets the order or range first. Any
    // status but Ok ends the list, and the manager is left past the last record.
    std::vector<int> days() {
        std::vector<int> result;
        while (entries.next() == Status::Ok)
            result.push_back(entries.record().Day);
        return result;
    }

    testing_support::TempDataFolder folder;
    store::ScopedRecordingErrorSink errors;
    store::FileManager<Entry> entries{entryLayout()};
};

} // namespace

TEST_F(KeyedFileTest, MixedDirectionKeyReadsAscendingThenDescending) {
    ASSERT_EQ(entries.setOrder("ENT:KeyOwnerDay"), Status::Ok);
    EXPECT_EQ(days(), (std::vector<int>{30, 20, 10, 7, 5}));
}

TEST_F(KeyedFileTest, RangeReadStaysWithinTheLeadingValues) {
    // The range takes its fixed values from the record buffer, so the owner has to be there before
    // setRange. The 1 says how many leading key fields are fixed: only Owner, leaving both days of
    // owner 2 in the range.
    entries.record().Owner = 2;
    ASSERT_EQ(entries.setRange("ENT:KeyOwnerDay", 1), Status::Ok);
    EXPECT_EQ(days(), (std::vector<int>{7, 5}));
}

TEST_F(KeyedFileTest, CaseBlindKeyKeepsTextsThatDifferInCaseTogether) {
    ASSERT_EQ(entries.setOrder("ENT:KeyName"), Status::Ok);
    std::vector<std::string> names;
    // Names are compared in upper case because the key doesn't say which of "A" and "a" comes
    // first, only that they stand together.
    while (entries.next() == Status::Ok)
        names.push_back(std::string(1, static_cast<char>(std::toupper(entries.record().Name.str()[0]))));
    EXPECT_EQ(names, (std::vector<std::string>{"A", "A", "B", "B", "C"}));
}

TEST_F(KeyedFileTest, ReadingBackwardsFromTheEndGivesTheReverseOrder) {
    ASSERT_EQ(entries.setOrder("ENT:KeyOwnerDay"), Status::Ok);
    std::vector<int> result;
    // Straight after setOrder, the first step backwards gives the last record of the order, here
    // owner 2's day 5.
    while (entries.previous() == Status::Ok)
        result.push_back(entries.record().Day);
    EXPECT_EQ(result, (std::vector<int>{5, 7, 10, 20, 30}));
}

TEST_F(KeyedFileTest, DroppedKeyIsReportedAndRebuiltOnOpen) {
    entries.close();
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(folder.file("ENTRIES.tps").c_str(), &db), SQLITE_OK);
    // A key is an SQLite index under the key's own name, so dropping it leaves the records whole
    // and only the key missing.
    ASSERT_EQ(sqlite3_exec(db, "DROP INDEX \"ENT:KeyName\"", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);

    ASSERT_EQ(entries.open(), Status::Ok);
    EXPECT_EQ(errors->shown(), (std::vector<store::FileMessage>{
                                   {"Invalid Key", "Entries key file is invalid. Key must be rebuilt."}}));
    // The open succeeded in spite of the message; reading all five entries through the key shows
    // that it was built again and filled.
    ASSERT_EQ(entries.setOrder("ENT:KeyName"), Status::Ok);
    EXPECT_EQ(days().size(), 5u);
}

TEST_F(KeyedFileTest, FileThatIsNotADataFileIsRefused) {
    entries.close();
    folder.write("ENTRIES.tps", "plain text, not a data file");
    EXPECT_NE(entries.open(), Status::Ok);
    ASSERT_EQ(errors->shown().size(), 1u);
    EXPECT_EQ(errors->shown()[0].title, "File Access Error");
    // The refused file keeps its text: the open must not replace it with a new, empty data file.
    EXPECT_EQ(folder.read("ENTRIES.tps"), "plain text, not a data file");
}

TEST_F(KeyedFileTest, WriteProtectedFileOpensReadOnlyAfterSayingSo) {
    entries.close();
    // An ASSERT inside the lambda returns from the lambda only, so the code after the call still
    // runs; the child therefore asks for HasFailure before it chooses its exit code.
    const auto check = [&] {
        ASSERT_EQ(entries.open(), Status::Ok);
        EXPECT_TRUE(entries.isReadOnly());
        EXPECT_EQ(errors->shown(),
                  (std::vector<store::FileMessage>{
                      {"Access Denied", "Could not get write access to Entries so trying read-only."}}));
        entries.record() = Entry{3, 1, "z"};
        EXPECT_NE(entries.insert(), Status::Ok);
    };
    using std::filesystem::perms;
    if (geteuid() != 0) {
        std::filesystem::permissions(folder.file("ENTRIES.tps"), perms::owner_read);
        check();
        return;
    }
    // The superuser writes to any file: the check runs in a child that has given up its rights for nobody's,
    // on a folder and a file nobody may read but not write. Its failures are printed as it finds them.
    const passwd* nobody = getpwnam("nobody");
    ASSERT_NE(nobody, nullptr) << "no user nobody to open the file as";
    // Execute permission on the folder lets nobody reach the file by its path, and the lack of
    // write permission keeps it from creating files beside it.
    std::filesystem::permissions(folder.path(), perms::owner_all | perms::group_read | perms::group_exec |
                                                    perms::others_read | perms::others_exec);
    std::filesystem::permissions(folder.file("ENTRIES.tps"),
                                 perms::owner_read | perms::group_read | perms::others_read);
    enum ChildEnd { Checked, Failed, NotNobody, FolderOutOfReach };
    // The manager was closed at the start of the test, so no open SQLite connection is carried
    // over the fork, which SQLite doesn't allow to be used in the child.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The order is needed: once setuid has given up the superuser's rights, the process may no
        // longer change its groups.
        if (setgroups(0, nullptr) != 0 || setgid(nobody->pw_gid) != 0 || setuid(nobody->pw_uid) != 0)
            _exit(NotNobody);
        if (access(folder.file("ENTRIES.tps").c_str(), R_OK) != 0)
            _exit(FolderOutOfReach); // a temporary folder inside one of the superuser's own
        check();
        // _exit runs no destructors, so the child leaves the fixture and its temporary folder to
        // the parent. The exit code is the only result that crosses back.
        _exit(testing::Test::HasFailure() ? Failed : Checked);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // The exit code means something only if the child ended by itself; a child stopped by a signal
    // fails here.
    ASSERT_TRUE(WIFEXITED(status));
    if (WEXITSTATUS(status) == FolderOutOfReach)
        GTEST_SKIP() << "the user nobody cannot reach the temporary folder " << folder.path();
    EXPECT_EQ(WEXITSTATUS(status), Checked) << (WEXITSTATUS(status) == NotNobody
                                                    ? "the check could not give up the superuser's rights"
                                                    : "opened as nobody: see the failures above");
}

TEST_F(KeyedFileTest, FetchByPositionFindsTheRecordUntilItIsDeleted) {
    entries.record().Name = "c";
    ASSERT_EQ(entries.fetch("ENT:KeyName"), Status::Ok);
    const std::int64_t position = entries.position();
    // Changing the day from 30 to 31 alters the entry's place in the owner and day key, yet its
    // position must still find it.
    entries.record().Day = 31;
    ASSERT_EQ(entries.change(), Status::Ok);

    // The buffer is emptied so that the values checked below can only have come from the fetch.
    entries.record() = Entry{};
    ASSERT_EQ(entries.fetchPosition(position), Status::Ok);
    EXPECT_EQ(entries.position(), position);
    EXPECT_EQ(entries.record().Day, 31);
    EXPECT_EQ(entries.record().Name, "c");

    // What was fetched can be changed and deleted like any other read.
    ASSERT_EQ(entries.deleteRecord(), Status::Ok);
    // The position of a deleted record and 0 are ordinary misses: they give NotFound and leave no
    // message in the sink.
    EXPECT_EQ(entries.fetchPosition(position), Status::NotFound);
    EXPECT_EQ(entries.fetchPosition(0), Status::NotFound);
    EXPECT_TRUE(errors->shown().empty());
}

// A field of ten holds ten characters of any script through a write and a read, and its key finds them.
TEST_F(KeyedFileTest, ATextOfTheFieldsWidthInCharactersIsStoredAndReadWhole) {
    const std::string name = "ЁЁЁЁЁäß€中x"; // ten characters, nineteen bytes
    entries.record() = Entry{3, 40, name};
    ASSERT_EQ(entries.insert(), Status::Ok);

    // Emptying the record and setting only the name means that the day 40 checked below must come
    // from the file.
    entries.record() = Entry{};
    entries.record().Name = name;
    ASSERT_EQ(entries.fetch("ENT:KeyName"), Status::Ok);
    EXPECT_EQ(entries.record().Name.str(), name);
    EXPECT_EQ(entries.record().Day, 40);
}
