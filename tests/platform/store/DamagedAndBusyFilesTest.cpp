// Files that cannot be read or written as they should: a damaged page, a full disk, and another process
// holding the file.
#include "platform/store/DataFolder.h"
#include "platform/store/FileManager.h"
#include "platform/store/OpeningChecks.h"
#include "tests/support/CapturedLog.h"
#include "tests/support/OtherWriter.h"
#include "tests/support/SmallDisk.h"
#include "tests/support/TempDataFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fcntl.h>
#include <unistd.h>

using store::Status;
using testing_support::OtherWriter;

namespace {

struct Note {
    std::int32_t Number = 0;
    store::String<200> Text;
};

const store::RecordLayout<Note>& noteLayout() {
    static const auto layout = [] {
        store::RecordLayout<Note> l("Notes", "NOT", "NOTES", 1);
        l.field("NOT:Number", &Note::Number).field("NOT:Text", &Note::Text);
        l.addKey("NOT:KeyNumber", {"NOT:Number"}, true, false);
        return l;
    }();
    return layout;
}

constexpr int kNotes = 2000;
constexpr off_t kPageSize = 4096;

Note note(int number) {
    return Note{number, "note " + std::to_string(number) + std::string(100, '.')};
}

// A write that failed is told in the failure's own words, never in those the rollback after it leaves
// behind ("not an error", "no transaction is active").
void expectToldWhy(const store::RecordingErrorSink& errors, const std::string& title, const std::string& reason) {
    ASSERT_FALSE(errors.shown().empty());
    const store::FileMessage told = errors.shown().back();
    EXPECT_EQ(told.title, title);
    EXPECT_EQ(told.text.find("not an error"), std::string::npos) << told.text;
    EXPECT_EQ(told.text.find("no transaction is active"), std::string::npos) << told.text;
    EXPECT_NE(told.text.find(reason), std::string::npos) << told.text;
}

class DamagedAndBusyFiles : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(store::setDataFolder(folder.path()));
        auto transaction = notes.transaction();
        for (int i = 1; i <= kNotes; ++i) {
            notes.record() = note(i);
            ASSERT_EQ(notes.insert(), Status::Ok);
        }
        ASSERT_EQ(transaction.commit(), Status::Ok);
        notes.close();
    }

    std::filesystem::path file() const { return folder.file("NOTES.tps"); }

    // Overwrites one page in the middle of the file, as a failing disk or a stray write would.
    void damageOnePage() const {
        const off_t pages = static_cast<off_t>(std::filesystem::file_size(file())) / kPageSize;
        const int fd = ::open(file().c_str(), O_WRONLY);
        ASSERT_GE(fd, 0);
        const std::string garbage(kPageSize, '\x5a');
        ASSERT_EQ(::pwrite(fd, garbage.data(), garbage.size(), pages / 2 * kPageSize), kPageSize);
        ::close(fd);
    }

    // Reads every note in key order; the status that ended the read.
    Status readAll(int& read) {
        read = 0;
        EXPECT_EQ(notes.setOrder("NOT:KeyNumber"), Status::Ok);
        Status status;
        while ((status = notes.next()) == Status::Ok)
            ++read;
        return status;
    }

    std::vector<std::string> titlesShown() const {
        std::vector<std::string> titles;
        for (const store::FileMessage& message : errors->shown())
            titles.push_back(message.title);
        return titles;
    }

    long timesShown(const std::string& title) const {
        const std::vector<std::string> titles = titlesShown();
        return std::count(titles.begin(), titles.end(), title);
    }

    testing_support::TempDataFolder folder;
    store::ScopedRecordingErrorSink errors;
    store::FileManager<Note> notes{noteLayout()};
};

TEST_F(DamagedAndBusyFiles, DamagedFileOpensReadOnlyAndSaysHowToRestoreIt) {
    damageOnePage();
    testing_support::CapturedLog log;
    ASSERT_EQ(notes.open(), Status::Ok);
    EXPECT_TRUE(notes.isDamaged());
    EXPECT_TRUE(notes.isReadOnly());
    ASSERT_EQ(titlesShown(), std::vector<std::string>{"Damaged File"});
    EXPECT_NE(errors->shown()[0].text.find(file().string()), std::string::npos);
    EXPECT_NE(errors->shown()[0].text.find("restore the file from your latest backup"), std::string::npos);
    EXPECT_TRUE(log.contains("Damaged: " + file().string()));

    // Nothing more is written into it.
    const std::uintmax_t size = std::filesystem::file_size(file());
    notes.record() = Note{kNotes + 1, "new"};
    EXPECT_NE(notes.insert(), Status::Ok);
    EXPECT_EQ(std::filesystem::file_size(file()), size);

    // Opening it again in this process reads it only, without telling the user twice.
    notes.close();
    store::FileManager<Note> again{noteLayout()};
    ASSERT_EQ(again.open(), Status::Ok);
    EXPECT_TRUE(again.isReadOnly());
    EXPECT_EQ(timesShown("Damaged File"), 1);
}

TEST_F(DamagedAndBusyFiles, AWriteToADamagedFileSaysItIsOpenForReadingOnly) {
    damageOnePage();
    ASSERT_EQ(notes.open(), Status::Ok);
    ASSERT_TRUE(notes.isReadOnly());
    const std::string reason = "the file is open for reading only";

    notes.record() = note(kNotes + 1);
    EXPECT_NE(notes.insert(), Status::Ok);
    expectToldWhy(*errors, "Record Insert Error", reason);

    notes.record().Number = 1;
    ASSERT_EQ(notes.fetch("NOT:KeyNumber"), Status::Ok);
    notes.record().Text = "changed";
    EXPECT_NE(notes.change(), Status::Ok);
    expectToldWhy(*errors, "Record was not updated", reason);

    EXPECT_NE(notes.deleteRecord(), Status::Ok);
    expectToldWhy(*errors, "Record was not deleted", reason);
}

TEST(FullDisk, OneByOneInsertsSayTheDiskIsFull) {
    testing_support::SmallDisk disk(64 * 1024);
    if (!disk.unavailable().empty())
        GTEST_SKIP() << disk.unavailable();
    ASSERT_TRUE(store::setDataFolder(disk.path()));
    store::ScopedRecordingErrorSink errors;
    store::FileManager<Note> notes{noteLayout()};
    Status status = Status::Ok;
    for (int i = 1; i <= 10000 && status == Status::Ok; ++i) {
        notes.record() = note(i);
        status = notes.insert();
    }
    ASSERT_NE(status, Status::Ok) << "the disk never filled";
    // A file-size limit, where no small disk can be mounted, fails the write as an I/O error instead.
    const bool diskFills = disk.fullError() == std::errc::no_space_on_device;
    expectToldWhy(*errors, "Record Insert Error", diskFills ? "database or disk is full" : "error");
}

// While the program starts its files are not checked as they open; the check comes after, and finds the
// same damage.
TEST_F(DamagedAndBusyFiles, ACheckPutOffAtOpeningStillFindsTheDamageAndLaterOpeningsReadOnly) {
    damageOnePage();
    store::putOffOpeningChecks();
    ASSERT_EQ(notes.open(), Status::Ok);
    EXPECT_EQ(timesShown("Damaged File"), 0);
    notes.close();

    store::runPutOffOpeningChecks();
    EXPECT_EQ(timesShown("Damaged File"), 1);
    store::FileManager<Note> again{noteLayout()};
    ASSERT_EQ(again.open(), Status::Ok);
    EXPECT_TRUE(again.isReadOnly());
    EXPECT_TRUE(again.isDamaged());
    EXPECT_EQ(timesShown("Damaged File"), 1);
}

// The message says nothing more is written into the file: that holds for the connections open before the
// check found the damage too.
TEST_F(DamagedAndBusyFiles, AConnectionOpenWhenTheDamageIsFoundWritesNothingMore) {
    damageOnePage();
    store::putOffOpeningChecks();
    ASSERT_EQ(notes.open(), Status::Ok);
    EXPECT_FALSE(notes.isReadOnly());
    store::runPutOffOpeningChecks();
    ASSERT_EQ(timesShown("Damaged File"), 1);

    std::string stored = folder.read("NOTES.tps");
    notes.record() = Note{kNotes + 1, "new"};
    EXPECT_EQ(notes.insert(), Status::ReadOnly);
    EXPECT_FALSE(notes.transaction().began());
    EXPECT_EQ(notes.emptyFile(), Status::ReadOnly);
    EXPECT_TRUE(folder.read("NOTES.tps") == stored);
    EXPECT_NE(errors->shown().back().text.find("the file is open for reading only"), std::string::npos);
}

TEST_F(DamagedAndBusyFiles, ReadThatFailsPartWayIsReportedNotTakenForTheEnd) {
    damageOnePage();
    ASSERT_EQ(notes.open(), Status::Ok);
    errors->clear();
    testing_support::CapturedLog log;
    int read = 0;
    const Status ended = readAll(read);
    EXPECT_NE(ended, Status::NotFound);
    EXPECT_NE(ended, Status::Ok);
    EXPECT_LT(read, kNotes);
    EXPECT_EQ(titlesShown(), std::vector<std::string>{"File Read Error"});
    EXPECT_TRUE(log.contains("Cannot read " + file().string()));

    // Reading on fails again, and is not told again until a read succeeds.
    EXPECT_NE(notes.next(), Status::Ok);
    EXPECT_EQ(timesShown("File Read Error"), 1);
}

TEST_F(DamagedAndBusyFiles, FileBusyForAMomentIsWaitedFor) {
    OtherWriter other(file(), 300000);
    ASSERT_TRUE(other.holds());
    EXPECT_EQ(notes.open(), Status::Ok);
    EXPECT_FALSE(notes.isReadOnly());
    EXPECT_TRUE(errors->shown().empty());
    EXPECT_EQ(other.finish(), 0);
}

TEST_F(DamagedAndBusyFiles, FileBusyPastTheWaitIsNeitherAnotherFileNorABrokenKey) {
    OtherWriter other(file(), 0);
    ASSERT_TRUE(other.holds());
    EXPECT_NE(notes.open(), Status::Ok);
    EXPECT_EQ(other.finish(), 0);
    ASSERT_EQ(titlesShown(), std::vector<std::string>{"File Access Error"});
    EXPECT_NE(errors->shown()[0].text.find("database is locked"), std::string::npos);

    // The file is as it was, and opens once the other process is done.
    errors->clear();
    ASSERT_EQ(notes.open(), Status::Ok);
    EXPECT_TRUE(errors->shown().empty());
    int read = 0;
    EXPECT_EQ(readAll(read), Status::NotFound);
    EXPECT_EQ(read, kNotes);
}

} // namespace
