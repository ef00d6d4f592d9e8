// The folder of the single-instance lock without XDG_RUNTIME_DIR: the temporary folder is TMPDIR, a folder of
// the test's own, where the test plays the other user by making "belltide-<uid>" first.
#include "platform/os/SingleInstance.h"
#include "platform/os/UserRuntimeFolder.h"

#include "tests/support/CapturedLog.h"
#include "tests/support/SavedVariables.h"
#include "tests/support/TempDataFolder.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <optional>
#include <string>

namespace {
namespace fs = std::filesystem;

mode_t modeOf(const fs::path& path) {
    struct stat facts{};
    EXPECT_EQ(::lstat(path.c_str(), &facts), 0) << path;
    return facts.st_mode;
}

class UserRuntimeFolder : public testing::Test {
protected:
    UserRuntimeFolder() {
        ::unsetenv("XDG_RUNTIME_DIR");
        ::setenv("TMPDIR", temp_.path().c_str(), 1);
    }

    fs::path standard() const { return temp_.path() / ("belltide-" + std::to_string(::getuid())); }

    // The folder found, checked to be a private one of this user's that a copy can claim.
    fs::path privateFolder() {
        std::string problem;
        const auto folder = os::userRuntimeFolder(problem);
        EXPECT_TRUE(folder.has_value()) << problem;
        if (!folder)
            return {};
        EXPECT_TRUE(fs::is_directory(fs::symlink_status(*folder))) << *folder;
        EXPECT_EQ(modeOf(*folder) & 07777, 0700u) << *folder;
        struct stat facts{};
        EXPECT_EQ(::stat(folder->c_str(), &facts), 0);
        EXPECT_EQ(facts.st_uid, ::getuid());
        return *folder;
    }

    testing_support::SavedVariables variables_{"XDG_RUNTIME_DIR", "TMPDIR"};
    testing_support::TempDataFolder temp_;
};

TEST_F(UserRuntimeFolder, TheSessionsFolderComesFirst) {
    ::setenv("XDG_RUNTIME_DIR", temp_.path().c_str(), 1);
    std::string problem;
    EXPECT_EQ(os::userRuntimeFolder(problem), std::optional<fs::path>(temp_.path()));
}

TEST_F(UserRuntimeFolder, WithoutItTheUsersOwnFolderIsMadeAndKept) {
    EXPECT_EQ(privateFolder(), standard());
    EXPECT_EQ(privateFolder(), standard()) << "the next start finds the same folder";
}

struct ForeignFolderCase {
    const char* label;
    // Makes "belltide-<uid>" as another user would have; false when this run cannot (the reason is skipped).
    bool (*make)(const fs::path& standard, const fs::path& elsewhere, std::string& skipped);
    bool plantsLink; // a link for the lock file; otherwise the other user's copy holds the lock
};

bool openToEveryone(const fs::path& standard, const fs::path&, std::string&) {
    fs::create_directory(standard);
    fs::permissions(standard, fs::perms::all);
    return true;
}

bool linkedElsewhere(const fs::path& standard, const fs::path& elsewhere, std::string&) {
    fs::create_directory(elsewhere);
    fs::permissions(elsewhere, fs::perms::owner_all);
    fs::create_symlink(elsewhere, standard);
    return true;
}

bool ownedByNobody(const fs::path& standard, const fs::path&, std::string& skipped) {
    const passwd* nobody = ::getpwnam("nobody");
    if (::geteuid() != 0 || nobody == nullptr) {
        skipped = "only root can give a folder to another user";
        return false;
    }
    fs::create_directory(standard);
    fs::permissions(standard, fs::perms::owner_all);
    return ::chown(standard.c_str(), nobody->pw_uid, nobody->pw_gid) == 0;
}

class ForeignRuntimeFolder : public UserRuntimeFolder, public testing::WithParamInterface<ForeignFolderCase> {};

TEST_P(ForeignRuntimeFolder, IsLeftAloneForAPrivateOneThatEveryCopyShares) {
    const fs::path elsewhere = temp_.path() / "chosen-by-the-other-user";
    std::string skipped;
    if (!GetParam().make(standard(), elsewhere, skipped))
        GTEST_SKIP() << skipped;
    const fs::path planted = temp_.path() / "planted";
    int holder = -1;
    if (GetParam().plantsLink) {
        // The lock file leads where the other user chose.
        fs::create_symlink(planted, standard() / "belltide.lock");
    } else {
        // The other user's copy holds the lock in the folder it made.
        holder = ::open((standard() / "belltide.lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
        ASSERT_GE(holder, 0);
        ASSERT_EQ(::flock(holder, LOCK_EX | LOCK_NB), 0);
    }

    const testing_support::CapturedLog log;
    const fs::path folder = privateFolder();
    EXPECT_NE(folder, standard());
    EXPECT_EQ(folder.parent_path(), temp_.path());
    EXPECT_TRUE(log.contains(standard().string())) << "the log says why the usual folder was passed over";

    auto first = os::makeSingleInstance(folder, "belltide");
    EXPECT_TRUE(first->claim()) << "the other user's lock does not stop this user's program";
    EXPECT_FALSE(fs::exists(fs::symlink_status(planted))) << "nothing made where a link led";
    EXPECT_EQ(privateFolder(), folder) << "a second copy looks in the same private folder";
    EXPECT_FALSE(os::makeSingleInstance(privateFolder(), "belltide")->claim());
    if (holder >= 0)
        ::close(holder);
}

INSTANTIATE_TEST_SUITE_P(Cases, ForeignRuntimeFolder,
                         testing::Values(ForeignFolderCase{"OpenToEveryone", openToEveryone, true},
                                         ForeignFolderCase{"LinkToAnotherFolder", linkedElsewhere, false},
                                         ForeignFolderCase{"OwnedByAnotherUser", ownedByNobody, false}),
                         [](const auto& info) { return info.param.label; });

TEST_F(UserRuntimeFolder, WithNoPlaceForAPrivateFolderItRefusesSayingWhy) {
    // A temporary folder that is a file: neither folder can be made there.
    const fs::path notAFolder = temp_.file("not-a-folder");
    temp_.write("not-a-folder", "");
    ::setenv("TMPDIR", notAFolder.c_str(), 1);
    std::string problem;
    EXPECT_EQ(os::userRuntimeFolder(problem), std::nullopt);
    EXPECT_NE(problem.find(notAFolder.string()), std::string::npos) << problem;
}

} // namespace
