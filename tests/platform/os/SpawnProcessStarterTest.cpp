/*
 * Starts real programs through os::ProcessStarter and judges them by what they leave in a
 * temporary folder. Most tests build a request with shell(), start it, and wait in outputOf() for
 * the file "out" to appear. Between them they check the arguments, working folder and open files
 * the program receives, and the reason given when it can't start. The start doesn't hand back the
 * program's output, so the file is the only way to see it.
 */
#include "platform/os/ProcessStarter.h"
#include "tests/support/TempDataFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <thread>
#include <unistd.h>

namespace {

class SpawnProcessStarterTest : public ::testing::Test {
protected:
    // What the started shell wrote, once it has finished writing it (it renames its output into place).
    std::string outputOf(const std::string& name) {
        // Waits up to 3000 x 10 ms, about 30 seconds, for the file to appear.
        for (int i = 0; i < 3000 && !std::filesystem::exists(folder.file(name)); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        // ADD_FAILURE marks the test as failed but doesn't leave the function, so the read below
        // still runs.
        if (!std::filesystem::exists(folder.file(name)))
            ADD_FAILURE() << "the started program wrote nothing";
        return folder.read(name);
    }

    // A shell that runs `script` and leaves what it printed in "out" of the data folder.
    os::ProcessRequest shell(const std::string& script, std::vector<std::string> arguments = {}) {
        const std::string out = folder.file("out").string();
        // The output goes to "out.part" and gets its final name only when the script has ended, so
        // a reader never finds half of it. The && means a script whose last command fails leaves
        // no "out" at all. The closing "sh" becomes $0, so the added arguments start at $1 and
        // "$@" holds exactly those.
        os::ProcessRequest request{
            {"/bin/sh", "-c",
             "{ " + script + "; } > '" + out + ".part' && mv '" + out + ".part' '" + out + "'", "sh"},
            folder.path(),
            os::ShowMode::Normal};
        for (std::string& argument : arguments)
            request.argv.push_back(std::move(argument));
        return request;
    }

    testing_support::TempDataFolder folder;
    std::unique_ptr<os::ProcessStarter> starter = os::makeSpawnProcessStarter();
};

TEST_F(SpawnProcessStarterTest, ArgumentsArriveWholeAndUninterpreted) {
    // printf repeats its format for each argument, so the brackets show where one ends and the
    // next begins. An argument split or expanded on the way would change them.
    const os::StartResult result =
        starter->start(shell("printf '[%s]' \"$@\"", {"two words", "$HOME", "*", "a\"b'c", "Grüße €"}));
    ASSERT_TRUE(result.started) << result.reason;
    EXPECT_EQ(outputOf("out"), "[two words][$HOME][*][a\"b'c][Grüße €]");
}

TEST_F(SpawnProcessStarterTest, TheProgramRunsInItsWorkingFolderAndOursStaysPut) {
    std::filesystem::create_directory(folder.file("work"));
    const std::filesystem::path ours = std::filesystem::current_path();
    os::ProcessRequest request = shell("pwd");
    request.workingFolder = folder.file("work");
    ASSERT_TRUE(starter->start(request).started);
    EXPECT_EQ(outputOf("out"), folder.file("work").string() + "\n");
    EXPECT_EQ(std::filesystem::current_path(), ours);
}

TEST_F(SpawnProcessStarterTest, OurOpenFilesAreNotHandedOn) {
    const int inherited = open(folder.path().c_str(), O_RDONLY); // no close-on-exec
    // Descriptors 0 to 2 are the standard streams, which a program may rightly receive; only a
    // higher number proves anything here.
    ASSERT_GE(inherited, 3);
    // The shell lists the targets of its own open descriptors. The closing "true" gives the script
    // a zero status even if the last readlink fails, as shell() needs before it renames the
    // output.
    ASSERT_TRUE(starter->start(shell("for f in /proc/$$/fd/*; do readlink \"$f\"; done; true")).started);
    const std::string openFiles = outputOf("out");
    close(inherited);
    // Newlines on both sides make this match a whole line. The shell's own output file lies in the
    // same folder, and its longer path must not count as the folder itself.
    EXPECT_EQ(("\n" + openFiles).find("\n" + folder.path().string() + "\n"), std::string::npos) << openFiles;
}

TEST_F(SpawnProcessStarterTest, WhatCannotStartSaysWhyAndRunsNothingElsewhere) {
    const struct {
        os::ProcessRequest request;
        std::string reasonHas;
    } cases[] = {
        {{{folder.file("no-such-program").string()}, folder.path(), os::ShowMode::Normal}, "no-such-program"},
        {{{"no-such-program-on-path-either"}, folder.path(), os::ShowMode::Normal},
         "no-such-program-on-path"},
        {{{folder.file("out").string()}, folder.path(), os::ShowMode::Normal},
         "out"}, // exists, not executable
        {{{"/bin/sh", "-c", "touch ran"}, folder.file("missing-folder"), os::ShowMode::Normal},
         "missing-folder"},
        {{{}, folder.path(), os::ShowMode::Normal}, "no program"},
    };
    // Gives the third case an existing file without execute permission. The requests above hold
    // only its path, so it can be written after them.
    folder.write("out", "plain text");
    for (const auto& c : cases) {
        const os::StartResult result = starter->start(c.request);
        EXPECT_FALSE(result.started) << c.reasonHas;
        EXPECT_NE(result.reason.find(c.reasonHas), std::string::npos) << result.reason;
    }
    // The shell with the missing working folder would make "ran" here if it were started in the
    // current folder instead.
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::current_path() / "ran"));
}

} // namespace
