// A file opened by path for reading while other writers are kept out (how earlier versions' files are read):
// it is read as it is, never written, and refused when it is missing, damaged, of another layout, no data
// file at all, or being written by another process.
#include "platform/store/DataFolder.h"
#include "platform/store/FileManager.h"
#include "tests/support/OtherWriter.h"
#include "tests/support/TempDataFolder.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <fstream>
#include <iterator>
#include <unistd.h>

using store::Status;
using testing_support::OtherWriter;

namespace {

struct Note {
    std::int32_t Number = 0;
    store::String<200> Text;
};

struct Other {
    std::int32_t Code = 0;
};

// The layout is built once on first use and handed out by reference, so each manager made from it
// works from the same object, which lives until the program ends.
const store::RecordLayout<Note>& noteLayout() {
    static const auto layout = [] {
        store::RecordLayout<Note> l("Notes", "NOT", "NOTES", 0);
        l.field("NOT:Number", &Note::Number).field("NOT:Text", &Note::Text);
        l.addKey("NOT:KeyNumber", {"NOT:Number"}, true, false);
        return l;
    }();
    return layout;
}

const store::RecordLayout<Other>& otherLayout() {
    static const auto layout = [] {
        store::RecordLayout<Other> l("Others", "OTH", "OTHERS", 0);
        l.field("OTH:Code", &Other::Code);
        l.addKey("OTH:KeyCode", {"OTH:Code"}, true, false);
        return l;
    }();
    return layout;
}

// Each text has 100 dots besides its words and number, so a thousand notes come to over 100,000
// bytes, or more than 24 pages of 4096. A page in the middle is therefore well away from the first
// one.
constexpr int kNotes = 1000;
constexpr off_t kPageSize = 4096;

// Reads in binary so the comparison is byte for byte. A file that can't be opened gives an empty
// string, the same as an empty file, so a caller that may meet a missing one has to ask for its
// existence separately.
std::string contentOf(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

class FileHeldAgainstWriters : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(store::setDataFolder(folder.path()));
        store::FileManager<Note> writer{noteLayout()};
        // Declared after the writer, so it is destroyed first. Both are gone when SetUp returns,
        // and the tests start with no writer of their own on the file.
        auto transaction = writer.transaction();
        for (int i = 1; i <= kNotes; ++i) {
            writer.record() = Note{i, "note " + std::to_string(i) + std::string(100, '.')};
            ASSERT_EQ(writer.insert(), Status::Ok);
        }
        ASSERT_EQ(transaction.commit(), Status::Ok);
    }

    std::filesystem::path file() const { return folder.file("NOTES.tps"); }

    testing_support::TempDataFolder folder;
    store::ScopedRecordingErrorSink errors;
    // Left closed by SetUp: each test opens it by path, which is the call under test. Being
    // declared after the folder, it is destroyed before it.
    store::FileManager<Note> held{noteLayout()};
};

TEST_F(FileHeldAgainstWriters, ReadsEveryRecordAndKeepsOtherWritersOutUntilClosed) {
    const std::string before = contentOf(file());
    ASSERT_EQ(held.open(file()), Status::Ok);
    EXPECT_TRUE(held.isReadOnly());
    ASSERT_EQ(held.setOrder("NOT:KeyNumber"), Status::Ok);
    int read = 0;
    // The expected number rises with each record, so the third record must be number 3; a gap, a
    // repeat or a wrong order fails at the record where it happens.
    while (held.next() == Status::Ok)
        EXPECT_EQ(held.record().Number, ++read);
    EXPECT_EQ(read, kNotes);

    // The loop has already reached the end of the file here, so it is the open manager, not a read
    // in progress, that keeps the other writer out.
    EXPECT_FALSE(OtherWriter(file(), 0).holds());
    held.close();
    OtherWriter afterwards(file(), 0);
    EXPECT_TRUE(afterwards.holds());
    EXPECT_EQ(afterwards.finish(), 0);
    EXPECT_EQ(contentOf(file()), before);
    EXPECT_TRUE(errors->shown().empty());
}

TEST_F(FileHeldAgainstWriters, WriteThroughTheHoldingManagerIsRefusedAndNothingChanges) {
    const std::string before = contentOf(file());
    ASSERT_EQ(held.open(file()), Status::Ok);
    held.record() = Note{kNotes + 1, "added"};
    EXPECT_EQ(held.insert(), Status::ReadOnly);
    // The fetch puts a stored note in hand first, so the refused delete can't be put down to
    // having no record to delete.
    held.record().Number = 1;
    ASSERT_EQ(held.fetch("NOT:KeyNumber"), Status::Ok);
    EXPECT_EQ(held.deleteRecord(), Status::ReadOnly);
    held.close();
    EXPECT_EQ(contentOf(file()), before);
}

TEST_F(FileHeldAgainstWriters, FileAnotherProcessIsWritingIsRefused) {
    OtherWriter other(file(), 0);
    // Without the other process really holding the file, the open below would succeed and the test
    // would prove nothing, hence the assertion.
    ASSERT_TRUE(other.holds());
    EXPECT_EQ(held.open(file()), Status::TransactionBusy);
    EXPECT_FALSE(held.isOpen());
    EXPECT_EQ(other.finish(), 0);
    EXPECT_TRUE(errors->shown().empty());
}

TEST_F(FileHeldAgainstWriters, UnusableFilesAreRefusedWithoutBeingTouched) {
    const std::filesystem::path randomBytes = folder.file("random.tps");
    {
        std::ofstream out(randomBytes, std::ios::binary);
        // A fixed formula gives the same bytes on every run: i = 0 gives 13, and i = 1 gives 7932
        // % 251 = 151.
        for (int i = 0; i < 8192; ++i)
            out.put(static_cast<char>((i * 7919 + 13) % 251));
    }
    store::FileManager<Other> others{otherLayout()};
    // Opening without a path creates the file with the other layout; closing it leaves a sound
    // file that differs from the notes only in what it holds.
    ASSERT_EQ(others.open(), Status::Ok);
    others.close();
    const std::filesystem::path otherLayoutFile = folder.file("OTHERS.tps");

    const struct {
        std::filesystem::path file;
        Status expected;
    } cases[] = {
        {randomBytes, Status::Failed},
        {otherLayoutFile, Status::LayoutMismatch},
        {folder.file("missing.tps"), Status::NotFound},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file.string());
        // For the missing file this is false and has to stay false: opening by path must not
        // create what it doesn't find, as opening without a path does.
        const bool existed = std::filesystem::exists(c.file);
        const std::string before = existed ? contentOf(c.file) : std::string();
        EXPECT_EQ(held.open(c.file), c.expected);
        EXPECT_FALSE(held.isOpen());
        EXPECT_EQ(std::filesystem::exists(c.file), existed);
        if (existed) {
            EXPECT_EQ(contentOf(c.file), before);
        }
    }
    EXPECT_TRUE(errors->shown().empty());
}

TEST_F(FileHeldAgainstWriters, DamagedFileIsRefusedRatherThanReadInPart) {
    // The division comes before the multiplication below, so the write starts on a page boundary:
    // 31 pages give 31 / 2 = 15, an offset of 61440. The first page stays intact, and so does the
    // file's length.
    const off_t pages = static_cast<off_t>(std::filesystem::file_size(file())) / kPageSize;
    const int fd = ::open(file().c_str(), O_WRONLY);
    ASSERT_GE(fd, 0);
    const std::string garbage(kPageSize, '\x5a');
    ASSERT_EQ(::pwrite(fd, garbage.data(), garbage.size(), pages / 2 * kPageSize), kPageSize);
    ::close(fd);

    // The damage has to be found by the open itself, before a single record is handed out,
    // although the notes on the other pages could still be read.
    EXPECT_EQ(held.open(file()), Status::Failed);
    EXPECT_FALSE(held.isOpen());
    EXPECT_NE(held.errorText().find("damaged"), std::string::npos);
}

} // namespace
