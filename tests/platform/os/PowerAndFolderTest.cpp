/*
 * Tests two small system functions: one turns a numeric code into a power request, the other tells
 * whether a path is a folder. The power tests hand in a fake control that records requests, so
 * nothing is really shut down, while the folder test works on real files and links in a temporary
 * folder.
 */
#include "platform/os/FolderExists.h"
#include "platform/os/PowerControl.h"
#include "platform/os/testing/FakeOsServices.h"
#include "tests/support/CapturedLog.h"
#include "tests/support/TempDataFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

namespace {

struct Shutdown {
    int how;
    // Empty when the code must lead to no request at all.
    std::optional<os::PowerAction> asked;
};

class ZuShutdown : public ::testing::TestWithParam<Shutdown> {};

TEST_P(ZuShutdown, AsksForTheMatchingEndOrNothing) {
    os::testing::FakePowerControl power;
    os::ZUSHUTDOWN(power, GetParam().how);
    if (GetParam().asked)
        EXPECT_EQ(power.requests, std::vector<os::PowerAction>{*GetParam().asked});
    else
        EXPECT_TRUE(power.requests.empty());
}

// 0 and 4 lie just outside the valid codes 1 to 3, and -3 shows that the sign is not dropped.
INSTANTIATE_TEST_SUITE_P(Codes, ZuShutdown,
                         ::testing::Values(Shutdown{3, os::PowerAction::PowerOff},
                                           Shutdown{2, os::PowerAction::Reboot},
                                           Shutdown{1, os::PowerAction::EndSession},
                                           Shutdown{0, std::nullopt}, Shutdown{4, std::nullopt},
                                           Shutdown{-3, std::nullopt}));

TEST(ZuShutdownRefused, ARefusalIsLoggedWithItsReason) {
    // Made before the call, so that the message logged during it is captured.
    testing_support::CapturedLog log;
    os::testing::FakePowerControl power;
    power.answer = {false, "not authorised"};
    os::ZUSHUTDOWN(power, 2);
    EXPECT_TRUE(log.contains("not authorised"));
}

TEST(ZuFolderExists, OnlyAFolderOrALinkToOneCounts) {
    testing_support::TempDataFolder folder;
    std::filesystem::create_directory(folder.file("sub"));
    folder.write("file.txt", "x");
    std::filesystem::create_directory_symlink(folder.file("sub"), folder.file("link"));
    // The link itself exists but its target was never created, so the answer must come from
    // following the link.
    std::filesystem::create_directory_symlink(folder.file("gone"), folder.file("dangling"));

    // A slash at the end makes no difference to a folder, and an empty path is answered with 0.
    const struct {
        std::string path;
        int exists;
    } cases[] = {{folder.path().string(), 1},
                 {folder.file("sub").string(), 1},
                 {folder.file("sub").string() + "/", 1},
                 {folder.file("link").string(), 1},
                 {folder.file("file.txt").string(), 0},
                 {folder.file("missing").string(), 0},
                 {folder.file("dangling").string(), 0},
                 {"", 0}};
    for (const auto& c : cases)
        EXPECT_EQ(os::ZUFOLDEREXISTS(c.path), c.exists) << c.path;
}

} // namespace
