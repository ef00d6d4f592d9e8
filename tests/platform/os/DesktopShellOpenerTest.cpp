/*
 * Tests how a request to open something becomes a started process. The first fixture uses a fake
 * starter and compares the exact arguments, folder and show mode asked for. The second starts real
 * processes, with PATH reduced to a folder whose xdg-open is a short script, so that the opener's
 * own success or failure decides the result. A table at the end tries the address check alone.
 */
#include "platform/os/ShellOpener.h"
#include "platform/os/testing/FakeOsServices.h"
#include "tests/support/TempDataFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace {

using os::ProcessRequest;
using os::ShowMode;

class DesktopShellOpenerTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder.write("report.txt", "a document");
        folder.write("tool", "#!/bin/sh\n");
        // Of the two files only `tool` is given the execute bit. Neither is ever run, as the
        // starter of this fixture is a fake.
        std::filesystem::permissions(folder.file("tool"), std::filesystem::perms::owner_exec,
                                     std::filesystem::perm_options::add);
        std::filesystem::create_directory(folder.file("work"));
    }

    testing_support::TempDataFolder folder;
    // Must be declared before `opener`, which is built from it and passes its requests on to it.
    os::testing::FakeProcessStarter processes;
    std::unique_ptr<os::ShellOpener> opener = os::makeDesktopShellOpener(processes);
};

TEST_F(DesktopShellOpenerTest, ProgramsStartWithTheirParametersAndEverythingElseGoesToTheDesktop) {
    const std::string tool = folder.file("tool").string();
    const std::string report = folder.file("report.txt").string();
    const std::string work = folder.file("work").string();
    // Each row pairs a request with the one process it must start. In the first, the parameters
    // "-v 'two words'" are split into "-v" and "two words", with the quotes gone. A document loses
    // its parameters but keeps its working folder, and a path that does not exist is still left to
    // the desktop to deal with.
    const struct {
        os::ShellOpenRequest request;
        ProcessRequest started;
    } cases[] = {
        {{tool, "-v 'two words'", work}, {{tool, "-v", "two words"}, work, ShowMode::Normal}},
        {{tool, "", ""}, {{tool}, "", ShowMode::Normal}},
        {{report, "ignored by a document", work}, {{"xdg-open", report}, work, ShowMode::Normal}},
        {{"https://example.org/a?b=c&d", "", ""},
         {{"xdg-open", "https://example.org/a?b=c&d"}, "", ShowMode::Normal}},
        {{"mailto:someone@example.org", "", ""},
         {{"xdg-open", "mailto:someone@example.org"}, "", ShowMode::Normal}},
        {{folder.file("work").string(), "", ""},
         {{"xdg-open", folder.file("work").string()}, "", ShowMode::Normal}},
        {{folder.file("missing").string(), "", ""},
         {{"xdg-open", folder.file("missing").string()}, "", ShowMode::Normal}},
        // Asked to open as a document, a program is handed to the desktop, text and all, as one argument.
        {{tool, "", "", false}, {{"xdg-open", tool}, "", ShowMode::Normal}},
        {{"; rm -rf ~ $(x)", "", "", false}, {{"xdg-open", "; rm -rf ~ $(x)"}, "", ShowMode::Normal}},
    };
    for (const auto& c : cases) {
        // The fake gathers requests from one open to the next; without this the comparison with a
        // single request would fail from the second row on.
        processes.requests.clear();
        EXPECT_TRUE(opener->open(c.request).started);
        EXPECT_EQ(processes.requests, std::vector<ProcessRequest>{c.started}) << c.request.target;
    }
}

TEST_F(DesktopShellOpenerTest, UnreadableParametersStartNothing) {
    // The quote is never closed, so the parameters cannot be split into words. The refusal has to
    // come before the starter is asked, which the empty request list shows.
    const os::StartResult result = opener->open({folder.file("tool").string(), "-v 'open", ""});
    EXPECT_FALSE(result.started);
    EXPECT_NE(result.reason.find("quote"), std::string::npos);
    EXPECT_TRUE(processes.requests.empty());
}

TEST_F(DesktopShellOpenerTest, AFailedStartIsPassedOn) {
    processes.answer = {false, "cannot start xdg-open: No such file or directory"};
    // Compared with the fake's own text, so the opener must hand the reason on unchanged.
    EXPECT_EQ(opener->open({"https://example.org", "", ""}).reason, processes.answer.reason);
}

// The desktop's opener as a machine may have it: PATH is a folder of the test's own, holding an xdg-open that
// fails as the real one does when no application takes the target, one that hands the target on and ends,
// one that runs on (the application in the foreground), or none at all.
class DesktopOpenerOnPathTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Copied into a string before setenv, which may make the pointer from getenv invalid.
        if (const char* path = std::getenv("PATH"))
            keptPath_ = path;
        ::setenv("PATH", folder.path().c_str(), 1);
    }
    void TearDown() override { ::setenv("PATH", keptPath_.c_str(), 1); }

    // PATH holds just the test's folder while the script runs, so a script must name programs by
    // full path, as "/bin/sleep 3" does; `exit` is built into the shell.
    void useOpener(const std::string& script) {
        folder.write("xdg-open", "#!/bin/sh\n" + script + "\n");
        std::filesystem::permissions(folder.file("xdg-open"), std::filesystem::perms::owner_exec,
                                     std::filesystem::perm_options::add);
    }

    testing_support::TempDataFolder folder;
    // Declared before `opener`, which refers to it, and so destroyed after it.
    std::unique_ptr<os::ProcessStarter> processes = os::makeSpawnProcessStarter();
    std::unique_ptr<os::ShellOpener> opener = os::makeDesktopShellOpener(*processes);

private:
    std::string keptPath_;
};

TEST_F(DesktopOpenerOnPathTest, AnOpenFailsWhenTheOpenerFailsOrIsMissing) {
    const struct {
        const char* script; // nullptr: no opener
        bool opened;
        const char* reason;
    } cases[] = {
        {"exit 3", false, "xdg-open failed with status 3"},
        {"exit 0", true, ""},
        {"/bin/sleep 3", true, ""}, // still running when its verdict is due: the application runs
        {nullptr, false, "cannot start xdg-open"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script ? c.script : "no opener");
        // Takes away the script of the row before, so that the row without an opener really finds
        // none. Removing a file that is not there is no error, which covers the first row.
        std::filesystem::remove(folder.file("xdg-open"));
        if (c.script)
            useOpener(c.script);
        const os::StartResult result = opener->open({"https://example.org/agenda", "", ""});
        EXPECT_EQ(result.started, c.opened);
        // Only the start of the reason is compared, as a system error text may follow it; an empty
        // expected reason matches whatever comes back.
        EXPECT_TRUE(result.reason.starts_with(c.reason)) << result.reason;
    }
}

TEST(IsAddress, OnlySchemesOfTwoOrMoreLettersCount) {
    // A colon alone is not enough. "C:\\file.txt" has a single letter before it, as a drive does,
    // "1abc:x" begins with a digit, and "/home/a:b" and "file name: x" have a slash or a space in
    // front of the colon. A plus sign is allowed, as in "svn+ssh".
    const struct {
        std::string target;
        bool address;
    } cases[] = {{"https://example.org", true},
                 {"mailto:a@b.c", true},
                 {"ftp://host/x", true},
                 {"svn+ssh://host", true},
                 {"C:\\file.txt", false},
                 {"/home/a:b", false},
                 {"file name: x", false},
                 {"www.example.org", false},
                 {"", false},
                 {"1abc:x", false},
                 {":x", false}};
    for (const auto& c : cases)
        EXPECT_EQ(os::isAddress(c.target), c.address) << c.target;
}

} // namespace
