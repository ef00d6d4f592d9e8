// The user service's unit text, and what it asks systemctl in which order, against a stand-in systemctl that
// records its arguments: no real unit is written, started or removed.
#include "platform/os/UserService.h"
#include "tests/support/TempDataFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

namespace {

// The ExecStart and WorkingDirectory lines are the ones the tests expect to be replaced; the
// StateDirectory and WantedBy lines must come through unchanged.
constexpr std::string_view kTemplate = "[Unit]\n"
                                       "Description=Dalmo Zozod Vanta Task Scheduler\n"
                                       "\n"
                                       "[Service]\n"
                                       "ExecStart=%h/.local/bin/belltide\n"
                                       "StateDirectory=belltide\n"
                                       "WorkingDirectory=%S/belltide\n"
                                       "\n"
                                       "[Install]\n"
                                       "WantedBy=default.target\n";

// A file that can't be opened reads as an empty string, so calls() is empty when systemctl was not
// run.
std::string contentOf(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// systemd reads % as the start of a specifier, so it is doubled on both lines. Quotes and
// backslashes are escaped only in the quoted ExecStart: /opt/100%/a"b\c becomes
// "/opt/100%%/a\"b\\c". The working folder is written without quotes, even when it holds a space.
TEST(UserServiceUnitText, ProgramAndDataFolderAreWrittenAsSystemdReadsThemLiterally) {
    const struct {
        std::string program, folder, execStart, workingDirectory;
    } cases[] = {
        {"/usr/bin/belltide", "/home/ann/alarms", "ExecStart=\"/usr/bin/belltide\"",
         "WorkingDirectory=/home/ann/alarms"},
        {"/opt/my apps/belltide", "/home/ann/my alarms", "ExecStart=\"/opt/my apps/belltide\"",
         "WorkingDirectory=/home/ann/my alarms"},
        {"/opt/100%/a\"b\\c", "/data/50%", "ExecStart=\"/opt/100%%/a\\\"b\\\\c\"", "WorkingDirectory=/data/50%%"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.program);
        const std::string text = os::UserServiceUnitText(kTemplate, c.program, c.folder);
        // The newlines around the text make it match a whole line, so extra characters before or
        // after it fail the check.
        EXPECT_NE(text.find("\n" + c.execStart + "\n"), std::string::npos) << text;
        EXPECT_NE(text.find("\n" + c.workingDirectory + "\n"), std::string::npos) << text;
        // Shows that the template's own ExecStart was replaced and not just joined by a second
        // one.
        EXPECT_EQ(text.find("%h/.local/bin"), std::string::npos);
        EXPECT_NE(text.find("\nWantedBy=default.target\n"), std::string::npos);
        EXPECT_NE(text.find("\nStateDirectory=belltide\n"), std::string::npos);
    }
}

class SystemdUserService : public ::testing::Test {
protected:
    void SetUp() override {
        std::ofstream(folder.file("belltide.service")) << kTemplate;
        std::ofstream script(systemctl());
        script << "#!/bin/sh\n"
               << "echo \"$*\" >> '" << folder.file("calls").string() << "'\n"
               << "echo \"said: $*\"\n"
               << "exit $(cat '" << folder.file("exit").string() << "' 2>/dev/null || echo 0)\n";
        // Closing writes out the buffered text and lets go of the file; Linux can refuse to run a
        // file that is still open for writing.
        script.close();
        std::filesystem::permissions(systemctl(), std::filesystem::perms::owner_all);
    }

    std::filesystem::path systemctl() const { return folder.file("systemctl"); }
    // Nothing in the fixture makes the "units" folder, so install has to cope with its absence.
    std::filesystem::path unitFile() const { return folder.file("units") / "belltide.service"; }
    std::string calls() const { return contentOf(folder.file("calls")); }
    // The code holds for every later call in the test. The temporary stream closes at the end of
    // the statement, so the script finds the number complete.
    void failWith(int code) const { std::ofstream(folder.file("exit")) << code; }

    // Each call builds a new object, so a remove after an install has only the files to go by, as
    // in a separate run of the program.
    std::unique_ptr<os::UserService> service() const {
        return os::makeSystemdUserService({.unitTemplate = folder.file("belltide.service"),
                                           .program = "/opt/belltide/belltide",
                                           .dataFolder = folder.path() / "data",
                                           .unitFolder = folder.file("units"),
                                           .systemctl = systemctl()});
    }

    testing_support::TempDataFolder folder;
};

TEST_F(SystemdUserService, InstallWritesTheUnitReloadsAndEnablesItStartingItOnlyWhenAsked) {
    const struct {
        bool startNow;
        std::string calls;
    } cases[] = {
        {true, "--user daemon-reload\n--user enable --now belltide.service\n"},
        {false, "--user daemon-reload\n--user enable belltide.service\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.startNow);
        std::filesystem::remove(folder.file("calls"));
        const os::ServiceResult result = service()->install(c.startNow);
        EXPECT_TRUE(result.succeeded) << result.report;
        EXPECT_EQ(calls(), c.calls);
        // The second case installs over the unit left by the first, so this also covers replacing
        // an existing file.
        EXPECT_EQ(contentOf(unitFile()),
                  os::UserServiceUnitText(kTemplate, "/opt/belltide/belltide", folder.path() / "data"));
    }
}

TEST_F(SystemdUserService, RemoveStopsDisablesAndDeletesTheUnit) {
    ASSERT_TRUE(service()->install(false).succeeded);
    // Drops the calls made by install, leaving just those of remove to compare.
    std::filesystem::remove(folder.file("calls"));
    EXPECT_TRUE(service()->remove().succeeded);
    // The unit is disabled and stopped first; the reload follows so that systemd takes note of the
    // change.
    EXPECT_EQ(calls(), "--user disable --now belltide.service\n--user daemon-reload\n");
    EXPECT_FALSE(std::filesystem::exists(unitFile()));
}

TEST_F(SystemdUserService, StatusShowsWhatSystemctlSaysEvenForAStoppedUnit) {
    // systemctl status exits with 3 for a unit that isn't running. That is an answer and not a
    // failure, so the result still counts as succeeded.
    failWith(3);
    const os::ServiceResult result = service()->status();
    EXPECT_TRUE(result.succeeded);
    EXPECT_EQ(result.report, "said: --user status --no-pager belltide.service\n");
}

TEST_F(SystemdUserService, FailuresAreReportedWithWhatWentWrong) {
    failWith(1);
    const os::ServiceResult refused = service()->install(true);
    EXPECT_FALSE(refused.succeeded);
    EXPECT_EQ(refused.report, "said: --user daemon-reload\n");
    // Install ends at the first command that fails: the reload is refused, so enable is never
    // asked for, and the report is what the reload printed.
    EXPECT_EQ(calls(), "--user daemon-reload\n");

    std::filesystem::remove(folder.file("belltide.service"));
    const os::ServiceResult missing = service()->install(true);
    EXPECT_FALSE(missing.succeeded);
    EXPECT_NE(missing.report.find("is missing"), std::string::npos);
}

} // namespace
