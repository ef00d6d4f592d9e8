#include "tests/support/TempDataFolder.h"
#include "tests/utils/dalmoutils/TestProcesses.h"

#include <gtest/gtest.h>


namespace {
namespace fs = std::filesystem;
using dalmo_test::fileContent;
using dalmo_test::randomBytes;
using dalmo_test::Finished;
using dalmo_test::runDalmoutils;
using dalmo_test::writeFile;

constexpr int kJobFailed = 1;
constexpr int kJobFileUnusable = 2;

struct BadJobCase {
    const char* label;
    const char* content; // nullptr: no file at all
    const char* logged;
};

class BadJobFiles : public testing::TestWithParam<BadJobCase> {};

TEST_P(BadJobFiles, AreLoggedNotifiedAndDeleted) {
    testing_support::TempDataFolder folder;
    const fs::path job = folder.file("dalmo7.xml");
    if (GetParam().content != nullptr)
        writeFile(job, GetParam().content);

    const Finished run = runDalmoutils(job, folder.file("fakes"));

    EXPECT_EQ(run.status, kJobFileUnusable);
    EXPECT_NE(run.errors.find("dalmoutils: job file " + job.string() + ": " + GetParam().logged), std::string::npos)
        << run.errors;
    EXPECT_EQ(std::count(run.errors.begin(), run.errors.end(), '\n'), 1) << run.errors;
    EXPECT_FALSE(fs::exists(job));
    EXPECT_NE(fileContent(folder.file("fakes/notify-send.args")).find(GetParam().logged), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BadJobFiles,
    testing::Values(BadJobCase{"Missing", nullptr, "cannot read the job file"},
                    BadJobCase{"Malformed", "<Dalmo>\n<Action>ftp</Action>\n<password>x</password>\n",
                               "the job file is not well-formed XML"},
                    BadJobCase{"UnknownAction", "<Dalmo>\n<Action>print</Action>\n</Dalmo>\n",
                               "unknown action \"print\""},
                    BadJobCase{"NoAction", "<Dalmo>\n\n</Dalmo>\n", "unknown action \"\""}),
    [](const auto& info) { return info.param.label; });

TEST(DalmoutilsProgram, WithoutADisplayAFailureIsOnlyLogged) {
    testing_support::TempDataFolder folder;
    const fs::path job = folder.file("dalmo3.xml");
    writeFile(job, "<Dalmo><Action>print</Action></Dalmo>");
    const Finished run = runDalmoutils(job, folder.file("fakes"), {{"DISPLAY", ""}, {"WAYLAND_DISPLAY", ""}});
    EXPECT_EQ(run.status, kJobFileUnusable);
    EXPECT_FALSE(fs::exists(folder.file("fakes/notify-send.args")));
}

class FullDisk : public testing::TestWithParam<int> {};

TEST_P(FullDisk, FailsCleanlyLeavingNothingBehind) {
    testing_support::TempDataFolder folder;
    for (unsigned i = 0; i < 3; ++i)
        writeFile(folder.file("src/Data/sub" + std::to_string(i) + "/file.bin"), randomBytes(40000, i));
    fs::create_directories(folder.file("dest"));
    const fs::path job = folder.file("dalmo4.xml");
    writeFile(job, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Dalmo>\n<Action>backup</Action>\n<Destination>" +
                       folder.file("dest").string() + "</Destination>\n<MaxZipSize>0</MaxZipSize>\n<BackUpType>" +
                       std::to_string(GetParam()) +
                       "</BackUpType>\n<RecurseSubDirectories>1</RecurseSubDirectories>\n<Include>\n<item>" +
                       folder.file("src/Data").string() + "</item>\n</Include>\n<Exclude>\n</Exclude>\n</Dalmo>\n");

    const auto [run, left] = dalmo_test::runDalmoutilsOnSmallDisk(job, folder.file("dest"), folder.file("fakes"));

    EXPECT_EQ(run.status, kJobFailed) << run.errors;
    EXPECT_NE(run.errors.find("dalmoutils: Backup failed: "), std::string::npos) << run.errors;
    EXPECT_EQ(left, "") << "left in the destination";
    EXPECT_FALSE(fs::exists(job));
    EXPECT_NE(fileContent(folder.file("fakes/notify-send.args")).find("Backup failed"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Types, FullDisk, testing::Values(0, 1, 3));

struct SpeakCase {
    const char* label;
    const char* message;
    const char* audioDriver;
    int status;
    const char* logged;
};

class SpeakJob : public testing::TestWithParam<SpeakCase> {};

TEST_P(SpeakJob, SpeaksOrSaysThereIsNoSoundOutput) {
    testing_support::TempDataFolder folder;
    const fs::path job = folder.file("dalmo5.xml");
    writeFile(job, std::string("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Dalmo>\n<Action>speak</Action>\n"
                               "<TheMessage>") +
                       GetParam().message + "</TheMessage>\n</Dalmo>\n");
    const Finished run = runDalmoutils(job, folder.file("fakes"), {{"SDL_AUDIODRIVER", GetParam().audioDriver}});
    EXPECT_EQ(run.status, GetParam().status);
    EXPECT_NE(run.errors.find(GetParam().logged), std::string::npos) << run.errors;
    EXPECT_FALSE(fs::exists(job));
}

INSTANTIATE_TEST_SUITE_P(
    Outputs, SpeakJob,
    testing::Values(SpeakCase{"SoundDevice", "Fish &amp; chips &lt;today>", "dummy", 0,
                              "dalmoutils: Speak: spoke \"Fish & chips <today>\""},
                    SpeakCase{"NoSoundDevice", "The time is 2:30PM", "no-such-device", kJobFailed,
                              "dalmoutils: Speak failed: there is no sound output to speak on"},
                    SpeakCase{"NothingToSay", " ", "dummy", kJobFailed,
                              "dalmoutils: Speak failed: there is nothing to speak"}),
    [](const auto& info) { return info.param.label; });

} // namespace
