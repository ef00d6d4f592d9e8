/*
 * Checks replacing a file as a whole: new content is collected apart from the target and takes its
 * name at commit. The order is create(), write() as often as needed, then commit() or
 * commitIfAbsent(); abandon() or the destructor drops the content instead. The function
 * replaceFile() does the whole sequence in one call. The tests look at the target's bytes and mode
 * and at the names in its folder, where a leftover working file would show up. Two tests use a
 * disk of limited size to make writes fail.
 */
#include "platform/core/ReplacingFile.h"

#include "tests/support/SmallDisk.h"
#include "tests/support/TempDataFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <ostream>
#include <string>
#include <sys/stat.h>
#include <vector>

using core::ReplacingFile;
using testing_support::SmallDisk;
using testing_support::TempDataFolder;

namespace {

// Directory iteration has no fixed order, so the names are sorted to be comparable with a literal
// list.
std::vector<std::string> namesIn(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

mode_t modeOf(const std::filesystem::path& file) {
    struct stat info {};
    ::stat(file.c_str(), &info);
    // The mask removes the file type bits and keeps the permissions with the set-id and sticky
    // bits. If stat() fails, the zeroed struct gives mode 0.
    return info.st_mode & 07777;
}

class ReplacingFileTest : public ::testing::Test {
protected:
    TempDataFolder folder;
};

struct ModeCase {
    const char* name;
    int existingMode; // -1: no file yet
    mode_t asked;
    mode_t expected;
};

void PrintTo(const ModeCase& c, std::ostream* out) {
    *out << c.name;
}

class ReplacedFileModes : public ReplacingFileTest, public ::testing::WithParamInterface<ModeCase> {};

TEST_P(ReplacedFileModes, KeepTheOldModeOrTakeTheOneAsked) {
    const ModeCase& c = GetParam();
    // The umask belongs to the process. Fixing it at 022 makes the result independent of the
    // caller's setting: 0666 asked gives 0644. It is put back before the content and mode are
    // checked.
    const mode_t oldMask = ::umask(022);
    // A later chmod() sets the exact mode, which the umask does not reduce.
    if (c.existingMode >= 0) {
        folder.write("target", "old");
        ::chmod(folder.file("target").c_str(), static_cast<mode_t>(c.existingMode));
    }
    EXPECT_FALSE(core::replaceFile(folder.file("target"), "new", c.asked));
    ::umask(oldMask);
    EXPECT_EQ(folder.read("target"), "new");
    EXPECT_EQ(modeOf(folder.file("target")), c.expected);
}

// The mode asked for counts just when there is no file yet. An existing file at 0664 keeps that
// mode although 0600 is asked, and the umask does not take its group write bit either.
INSTANTIATE_TEST_SUITE_P(Table, ReplacedFileModes,
                         ::testing::Values(ModeCase{"NewFileLessTheUmask", -1, 0666, 0644},
                                           ModeCase{"NewPrivateFile", -1, 0600, 0600},
                                           ModeCase{"PrivateFileStaysPrivate", 0600, 0666, 0600},
                                           ModeCase{"GroupWritableStays", 0664, 0600, 0664},
                                           ModeCase{"OwnerOnlyWritableStays", 0200, 0666, 0200}));

TEST_F(ReplacingFileTest, TargetsThatMayNotBeReplacedAreRefusedAndLeftAlone) {
    folder.write("protected", "keep me");
    ::chmod(folder.file("protected").c_str(), 0444);
    std::filesystem::create_directory(folder.file("folder"));
    ::mkfifo(folder.file("pipe").c_str(), 0666);
    // The targets are refused at create(), before any content is written. The last row ends in a
    // slash and so names the folder itself.
    struct {
        std::filesystem::path target;
        std::errc error;
    } const cases[] = {{folder.file("protected"), std::errc::permission_denied},
                       {folder.file("folder"), std::errc::is_a_directory},
                       {folder.file("pipe"), std::errc::permission_denied},
                       {folder.file("missing") / "target", std::errc::no_such_file_or_directory},
                       {folder.path() / "", std::errc::is_a_directory}};
    for (const auto& c : cases) {
        ReplacingFile file;
        EXPECT_EQ(file.create(c.target), c.error) << c.target;
        EXPECT_FALSE(file.isOpen());
    }
    EXPECT_EQ(folder.read("protected"), "keep me");
    // Three names remain: the refused calls left no working file and did not make the missing
    // folder.
    EXPECT_EQ(namesIn(folder.path()), (std::vector<std::string>{"folder", "pipe", "protected"}));
}

TEST_F(ReplacingFileTest, WriteProtectionSaysSo) {
    folder.write("protected", "keep me");
    ::chmod(folder.file("protected").c_str(), 0444);
    const std::error_code error = core::replaceFile(folder.file("protected"), "new");
    EXPECT_EQ(error.message(), "The file is write-protected");
    // The error has a message of its own, yet create() on a file of the same mode compares equal
    // to std::errc::permission_denied, so callers can test for either.
    EXPECT_EQ(error, core::writeProtectedError());
}

TEST_F(ReplacingFileTest, TargetWriteProtectedWhileWritingIsNotReplaced) {
    folder.write("target", "keep me");
    ReplacingFile file;
    ASSERT_FALSE(file.create(folder.file("target")));
    ASSERT_FALSE(file.write("new"));
    ::chmod(folder.file("target").c_str(), 0444);
    // The target was writable at create(), so commit() has to check it again.
    EXPECT_EQ(file.commit(), std::errc::permission_denied);
    EXPECT_EQ(folder.read("target"), "keep me");
    // The object is still alive here, so the failed commit() itself, not the destructor, removed
    // the working file.
    EXPECT_EQ(namesIn(folder.path()), std::vector<std::string>{"target"});
}

TEST_F(ReplacingFileTest, TargetChangesOnlyAtCommitAndAbandoningLeavesNothingBehind) {
    folder.write("target", "old");
    {
        // Leaving this scope runs the destructor with content pending; the next object drops its
        // content through abandon(). Both must have the same effect.
        ReplacingFile dropped;
        ASSERT_FALSE(dropped.create(folder.file("target")));
        ASSERT_FALSE(dropped.write("never seen"));
    }
    ReplacingFile abandoned;
    ASSERT_FALSE(abandoned.create(folder.file("target")));
    ASSERT_FALSE(abandoned.write("never seen"));
    abandoned.abandon();
    EXPECT_EQ(folder.read("target"), "old");
    EXPECT_EQ(namesIn(folder.path()), std::vector<std::string>{"target"});

    ReplacingFile kept;
    ASSERT_FALSE(kept.create(folder.file("target")));
    ASSERT_FALSE(kept.write("new "));
    ASSERT_FALSE(kept.write("content"));
    // Both writes have succeeded, yet a reader still sees the old content until commit().
    EXPECT_EQ(folder.read("target"), "old");
    ASSERT_FALSE(kept.commit());
    EXPECT_FALSE(kept.isOpen());
    EXPECT_EQ(folder.read("target"), "new content");
    EXPECT_EQ(namesIn(folder.path()), std::vector<std::string>{"target"});
}

TEST_F(ReplacingFileTest, CommitIfAbsentKeepsTheFileMadeFirst) {
    // Both are created while the key is absent, so the check for an existing file has to happen at
    // commit time. The first to commit wins, and the second gets file_exists without touching the
    // winner's content.
    ReplacingFile first, second;
    ASSERT_FALSE(first.create(folder.file("key"), 0600));
    ASSERT_FALSE(second.create(folder.file("key"), 0600));
    ASSERT_FALSE(first.write("first"));
    ASSERT_FALSE(second.write("second"));
    EXPECT_FALSE(first.commitIfAbsent());
    EXPECT_EQ(second.commitIfAbsent(), std::errc::file_exists);
    EXPECT_EQ(folder.read("key"), "first");
    EXPECT_EQ(modeOf(folder.file("key")), 0600u);
    EXPECT_EQ(namesIn(folder.path()), std::vector<std::string>{"key"});
}

TEST(ReplacingFileOnAFullDisk, FailedWriteTakesItselfBackAndTheOldFileStays) {
    SmallDisk disk(64 * 1024);
    if (!disk.unavailable().empty())
        GTEST_SKIP() << disk.unavailable();
    disk.write("target", "old");
    ReplacingFile file;
    ASSERT_FALSE(file.create(disk.file("target")));
    ASSERT_FALSE(file.write(std::string(16 * 1024, 'a')));
    // The first 16 KiB fit in the 64 KiB disk, but 256 KiB more cannot, so this write fails with
    // content already in place.
    const std::string tooMuch(256 * 1024, 'b');
    EXPECT_EQ(file.write(tooMuch), disk.fullError());
    disk.lift();
    // What was written before the failure is whole, and what failed left nothing of itself.
    ASSERT_FALSE(file.write("c"));
    EXPECT_EQ(disk.read("target"), "old");
    ASSERT_FALSE(file.commit());
    // No "b" may appear: the failed write is undone back to 16 KiB, and the single "c" follows
    // directly.
    EXPECT_EQ(disk.read("target"), std::string(16 * 1024, 'a') + "c");
    EXPECT_EQ(namesIn(disk.path()), std::vector<std::string>{"target"});
}

TEST(ReplacingFileOnAFullDisk, WholeFileThatDoesNotFitLeavesTheOldOne) {
    SmallDisk disk(64 * 1024);
    if (!disk.unavailable().empty())
        GTEST_SKIP() << disk.unavailable();
    disk.write("settings.ini", "[Section]\r\nkey=old\r\n");
    // The content is four times the size of the disk, and replaceFile() must clean up by itself
    // because the caller holds no object to abandon.
    EXPECT_EQ(core::replaceFile(disk.file("settings.ini"), std::string(256 * 1024, 'x')), disk.fullError());
    disk.lift();
    EXPECT_EQ(disk.read("settings.ini"), "[Section]\r\nkey=old\r\n");
    EXPECT_EQ(namesIn(disk.path()), std::vector<std::string>{"settings.ini"});
}

} // namespace
