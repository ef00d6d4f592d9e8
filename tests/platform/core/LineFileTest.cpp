/*
 * Checks a writer that puts text lines into a named file and ends them with CR LF. A fixture gives
 * each test its own data folder and LineFile; the tests call setName(), create(), append() and
 * close() in that order, then read the bytes back through the folder. An error code that converts
 * to false means success, hence the ASSERT_FALSE around the calls. A file that is dropped or
 * abandoned before close() leaves the old content under its name.
 */
#include "platform/core/LineFile.h"

#include "tests/support/TempDataFolder.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <ostream>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <thread>

using core::LineFile;
using testing_support::TempDataFolder;

namespace {

class LineFileTest : public ::testing::Test {
protected:
    TempDataFolder folder;
    LineFile file;

    // The assertion needs a function returning void, and its failure leaves just this helper, not
    // the test that called it.
    void createIn(const std::string& name) {
        file.setName(folder.file(name));
        ASSERT_FALSE(file.create());
    }
};

struct LineCase {
    const char* name;
    std::string text;
    // Holds the expected line without its CR LF, which the test adds itself.
    std::string written;
};

// GoogleTest finds this by argument-dependent lookup and names a failing row by it instead of
// dumping the struct.
void PrintTo(const LineCase& c, std::ostream* out) {
    *out << c.name;
}

class LineFileLines : public LineFileTest, public ::testing::WithParamInterface<LineCase> {};

TEST_P(LineFileLines, AreCutTrimmedAndEndedByCrLf) {
    createIn("out.txt");
    ASSERT_FALSE(file.append(GetParam().text));
    ASSERT_FALSE(file.close());
    EXPECT_EQ(folder.read("out.txt"), GetParam().written + "\r\n");
}

// The width is 300 characters and cutting comes before trimming: 295 letters, 5 blanks and "tail"
// make 304 characters, the cut leaves 295 letters and 5 blanks, and the trim leaves 295. In the
// last row 299 letters and two accented characters are 301 characters in 303 bytes; one accented
// character goes, so 301 bytes remain.
INSTANTIATE_TEST_SUITE_P(
    Table, LineFileLines,
    ::testing::Values(LineCase{"Plain", "<Dalmo>", "<Dalmo>"},
                      LineCase{"TrailingBlanksGoLeadingStay", "  <port>25</port>   ", "  <port>25</port>"},
                      LineCase{"Empty", "", ""}, LineCase{"OnlyBlanks", "    ", ""},
                      LineCase{"ExactlyTheWidth", std::string(300, 'a'), std::string(300, 'a')},
                      LineCase{"LongerIsCut", std::string(350, 'a'), std::string(300, 'a')},
                      LineCase{"CutBeforeBlanksAreTrimmed", std::string(295, 'a') + "     tail",
                               std::string(295, 'a')},
                      LineCase{"WidthCountsCharactersNotBytes", std::string(299, 'a') + "\xC3\xA9\xC3\xA9",
                               std::string(299, 'a') + "\xC3\xA9"}));

TEST_F(LineFileTest, WritesOneLinePerAppendInOrder) {
    createIn("job.xml");
    for (const char* line : {"<Dalmo>", "<Action>emailsmtp</Action>", "</Dalmo>"})
        ASSERT_FALSE(file.append(line));
    ASSERT_FALSE(file.close());
    EXPECT_EQ(folder.read("job.xml"), "<Dalmo>\r\n<Action>emailsmtp</Action>\r\n</Dalmo>\r\n");
}

TEST_F(LineFileTest, CreateReplacesWhatTheFileHeld) {
    folder.write("out.txt", "an old export\r\nwith two lines\r\n");
    createIn("out.txt");
    ASSERT_FALSE(file.append("new"));
    ASSERT_FALSE(file.close());
    EXPECT_EQ(folder.read("out.txt"), "new\r\n");
}

TEST_F(LineFileTest, ClosingWritesNothingMore) {
    createIn("out.txt");
    ASSERT_FALSE(file.close());
    EXPECT_FALSE(file.isOpen());
    // The refused line must not reach the file either, which the empty content below confirms.
    EXPECT_EQ(file.append("late"), std::errc::bad_file_descriptor);
    EXPECT_FALSE(file.close()); // closing twice is harmless
    EXPECT_EQ(folder.read("out.txt"), "");
}

TEST_F(LineFileTest, CreateReportsWhyTheFileCannotBeMade) {
    folder.write("plain-file", "");
    struct {
        std::filesystem::path name;
        std::errc error;
    } const cases[] = {{folder.file("no-such-folder") / "out.txt", std::errc::no_such_file_or_directory},
                       {folder.file("plain-file") / "out.txt", std::errc::not_a_directory},
                       {folder.path(), std::errc::is_a_directory},
                       {"", std::errc::no_such_file_or_directory}};
    // One LineFile serves all rows, so a failed create() must leave it ready for another name.
    for (const auto& c : cases) {
        file.setName(c.name);
        EXPECT_EQ(file.create(), c.error) << c.name;
        EXPECT_FALSE(file.isOpen());
    }
}

TEST_F(LineFileTest, FileNeverClosedIsDroppedAndTheOldOneStays) {
    folder.write("job.xml", "the job before\r\n");
    {
        // The inner scope ends without close(), so the destructor has to discard the line; the
        // second half does the same through abandon().
        LineFile unfinished;
        unfinished.setName(folder.file("job.xml"));
        ASSERT_FALSE(unfinished.create());
        ASSERT_FALSE(unfinished.append("<Dalmo>"));
    }
    createIn("job.xml");
    ASSERT_FALSE(file.append("<Dalmo>"));
    file.abandon();
    EXPECT_FALSE(file.isOpen());
    EXPECT_EQ(folder.read("job.xml"), "the job before\r\n");
    // One directory entry means that neither attempt left a working file beside the old one.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 1);
}

TEST_F(LineFileTest, WriteProtectedFileIsRefusedAndKept) {
    folder.write("job.xml", "the job before\r\n");
    ::chmod(folder.file("job.xml").c_str(), 0444);
    file.setName(folder.file("job.xml"));
    EXPECT_EQ(file.create(), std::errc::permission_denied);
    EXPECT_EQ(folder.read("job.xml"), "the job before\r\n");
}

TEST_F(LineFileTest, FailedAppendLeavesNoHalfLine) {
    // A file-size limit makes a write stop part of the way through a line.
    rlimit previous{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &previous), 0);
    // SIGXFSZ ends the process by default. With the signal ignored, the write fails with EFBIG
    // instead, which append() can report.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    // Copying the old limits keeps the hard limit, so the soft one can be raised again afterwards.
    rlimit small = previous;
    // A line takes 90 + 2 = 92 bytes. Ten lines make 920, and an eleventh would end at 1012, past
    // the limit, with room for just 80 of its bytes.
    small.rlim_cur = 1000;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);

    createIn("out.txt");
    std::error_code error;
    int lines = 0;
    // The cap of 100 ends the loop even if no write ever fails.
    while (!error && lines < 100) {
        error = file.append(std::string(90, 'x'));
        lines += error ? 0 : 1;
    }
    file.close();
    // The limit and the handler belong to the whole process, so they are put back before the
    // checks, whose own output may go to a file.
    setrlimit(RLIMIT_FSIZE, &previous);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_EQ(error, std::errc::file_too_large);
    EXPECT_EQ(std::filesystem::file_size(folder.file("out.txt")), static_cast<std::uintmax_t>(lines) * 92);
}

TEST_F(LineFileTest, WritersOnTwoThreadsEachKeepTheirOwnFile) {
    auto writeLines = [&](const std::string& name, char fill) {
        LineFile own;
        own.setName(folder.file(name));
        ASSERT_FALSE(own.create());
        for (int i = 0; i < 500; ++i)
            ASSERT_FALSE(own.append(std::string(20, fill)));
        ASSERT_FALSE(own.close());
    };
    std::thread first(writeLines, "first.txt", 'a');
    std::thread second(writeLines, "second.txt", 'b');
    // Both threads use the folder and the lambda by reference, so they must end before these go
    // out of scope and before the files are read.
    first.join();
    second.join();

    std::string expectedFirst, expectedSecond;
    for (int i = 0; i < 500; ++i) {
        expectedFirst += std::string(20, 'a') + "\r\n";
        expectedSecond += std::string(20, 'b') + "\r\n";
    }
    EXPECT_EQ(folder.read("first.txt"), expectedFirst);
    EXPECT_EQ(folder.read("second.txt"), expectedSecond);
}

} // namespace
