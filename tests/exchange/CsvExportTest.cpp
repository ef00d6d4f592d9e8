/*
 * Runs whole exports through CsvExchange into a temporary folder and compares the bytes on disk,
 * the file names left there and the dialogs raised. An export calls CsvCreateExportFile, then
 * CsvNewLine, CsvAppendField and CsvAddLine for each line, and ends with CsvCloseFile, the step
 * that puts the result in place of the target. Until then an existing file keeps its old content.
 * RecordingDialogs plays the user: it hands out scripted file names and answers and records what
 * was asked. Failures are brought about with a missing folder, a directory, a read-only file and a
 * lowered file size limit.
 */
#include "exchange/CsvExchange.h"

#include "tests/exchange/RecordingDialogs.h"
#include "tests/support/TempDataFolder.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <sys/resource.h>
#include <sys/stat.h>

namespace {

using testing_support::TempDataFolder;

class CsvExport : public testing::Test {
protected:
    std::string path(const std::string& name) const { return folder.file(name).string(); }

    // Lists whatever is in the folder, so comparing with a single name also proves that no working
    // file stayed behind. Sorted because the directory iterator promises no order.
    std::vector<std::string> filesInFolder() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(folder.path()))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    // Writes lines of one number each, 1 to count.
    bool addNumberedLines(int count) {
        for (int i = 1; i <= count; ++i) {
            csv.CsvNewLine();
            csv.CsvAppendField(i, false, "@N");
            // The padding makes a line with a one-digit number 206 bytes long: digit, comma, 202
            // for the quoted text and 2 for the line end. A few hundred lines are then enough to
            // outgrow a write buffer.
            csv.CsvAppendField(std::string(200, 'x'), false, "@S200");
            // Stops at the first refused line, so false means that later lines were not attempted.
            if (!csv.CsvAddLine())
                return false;
        }
        return true;
    }

    // Builds the expected bytes without the export code. It has to match addNumberedLines field
    // for field, so change the two together.
    static std::string numberedLines(int count) {
        std::string content;
        for (int i = 1; i <= count; ++i)
            content += std::to_string(i) + ",\"" + std::string(200, 'x') + "\"\r\n";
        return content;
    }

    // Members are destroyed in reverse order, so csv goes first, while the dialogs it was given
    // and the folder it writes into still exist.
    TempDataFolder folder;
    RecordingDialogs dialogs;
    CsvExchange csv{dialogs};
};

TEST_F(CsvExport, WritesHeaderAndDataLinesEndedByCrLfWithoutByteOrderMark) {
    ASSERT_TRUE(csv.CsvCreateExportFile(path("alarms.csv")));
    csv.CsvNewLine();
    csv.CsvAppendField("ALM:ZozodNo", true, "@s50");
    csv.CsvAppendField("ALM:DaysOfWeek[7]", true, "@s50");
    csv.CsvAppendField("ALM:Note", true, "@s50");
    ASSERT_TRUE(csv.CsvAddLine());
    csv.CsvNewLine();
    csv.CsvAppendField(17, false, "@n-7");
    csv.CsvAppendField(1, false, "@n3");
    // Holds both things that could break a line apart: the quotes come out doubled, and the CR LF
    // becomes one bar, so the record stays on one line of the file.
    csv.CsvAppendField("Call \"Mum\"\r\nat six", false, "@s1000");
    ASSERT_TRUE(csv.CsvAddLine());
    csv.CsvCloseFile();

    EXPECT_EQ(folder.read("alarms.csv"), "\"ALM:ZozodNo\",\"ALM:DaysOfWeek_7\",\"ALM:Note\"\r\n"
                                         "17,1,\"Call \"\"Mum\"\"|at six\"\r\n");
    EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(CsvExport, ExistingFileIsReplacedOnlyWhenTheExportIsClosed) {
    folder.write("out.csv", "the user's file\r\n");
    ASSERT_TRUE(csv.CsvCreateExportFile(path("out.csv")));
    ASSERT_TRUE(addNumberedLines(3));
    // Checked before closing: three lines have been added, yet the target still shows the old
    // text.
    EXPECT_EQ(folder.read("out.csv"), "the user's file\r\n");

    csv.CsvCloseFile();
    EXPECT_EQ(folder.read("out.csv"), numberedLines(3));
    EXPECT_EQ(filesInFolder(), std::vector<std::string>{"out.csv"});
}

TEST_F(CsvExport, ExportNeverClosedLeavesTheOldFileAndNothingElse) {
    folder.write("out.csv", "the user's file\r\n");
    {
        // The inner block destroys the exporter without CsvCloseFile, so its destructor has to
        // discard the unfinished export instead of completing it.
        CsvExchange abandoned(dialogs);
        ASSERT_TRUE(abandoned.CsvCreateExportFile(path("out.csv")));
        abandoned.CsvNewLine();
        abandoned.CsvAppendField("half", false, "@s10");
        ASSERT_TRUE(abandoned.CsvAddLine());
    }
    EXPECT_EQ(folder.read("out.csv"), "the user's file\r\n");
    EXPECT_EQ(filesInFolder(), std::vector<std::string>{"out.csv"});
}

TEST_F(CsvExport, EmptyNameAsksWithTheExportDialogStartingOnTheLastName) {
    // No file name is scripted, so the dialog counts as cancelled: the call returns false and
    // creates nothing.
    EXPECT_FALSE(csv.CsvCreateExportFile(""));
    EXPECT_TRUE(filesInFolder().empty());

    dialogs.chosenFiles = {path("chosen.csv")};
    ASSERT_TRUE(csv.CsvCreateExportFile(""));
    csv.CsvCloseFile();
    EXPECT_EQ(csv.CsvFileName(), path("chosen.csv"));
    // An export closed without any line still produces its file, with no bytes in it.
    EXPECT_EQ(folder.read("chosen.csv"), "");

    // The one scripted name has been used up, so this third request is cancelled again. It is made
    // to see which name the dialog starts on.
    EXPECT_FALSE(csv.CsvCreateExportFile(""));

    ASSERT_EQ(dialogs.fileRequests.size(), 3u);
    EXPECT_EQ(dialogs.fileRequests[0].title, "Export File");
    EXPECT_EQ(dialogs.fileRequests[0].filter, "Export Files|*.CSV|All Files|*.*");
    EXPECT_TRUE(dialogs.fileRequests[0].forSaving);
    EXPECT_EQ(dialogs.fileRequests[0].startName, "");
    EXPECT_EQ(dialogs.fileRequests[2].startName, path("chosen.csv"));
    EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(CsvExport, FileThatCannotBeCreatedIsReported) {
    // The folder "missing" does not exist, hence error 2, and the caption says CREATE where a
    // target that cannot be replaced gives OPEN.
    const std::string name = path("missing/out.csv");
    EXPECT_FALSE(csv.CsvCreateExportFile(name));
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].caption, "Cannot CREATE " + name);
    EXPECT_EQ(dialogs.messages[0].text, "Error #2 - No such file or directory");
    EXPECT_EQ(dialogs.messages[0].icon, CsvIcon::Error);
    EXPECT_EQ(dialogs.messages[0].buttons, CsvButtons::Ok);
}

TEST_F(CsvExport, NameThatCannotBeReplacedIsReportedAndNothingIsLeftBehind) {
    // A directory under the target's name cannot be replaced by a file. The refusal has to come at
    // creation, before the user has waited for an export that could not be put in place.
    std::filesystem::create_directory(folder.file("taken.csv"));
    EXPECT_FALSE(csv.CsvCreateExportFile(path("taken.csv")));
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].caption, "Cannot OPEN " + path("taken.csv"));
    EXPECT_EQ(dialogs.messages[0].text, "Error #21 - Is a directory");
    EXPECT_EQ(filesInFolder(), std::vector<std::string>{"taken.csv"});
    EXPECT_TRUE(std::filesystem::is_directory(folder.file("taken.csv")));
}

// Makes writes past `bytes` fail with "File too large" until it is lifted, as a full disk would.
class FileSizeLimit {
public:
    // SIGXFSZ would by default end the process at the first write past the limit. Ignoring it
    // makes the write fail with an error instead, and the initializer does so before the body
    // lowers the limit.
    explicit FileSizeLimit(rlim_t bytes) : previousHandler_(std::signal(SIGXFSZ, SIG_IGN)) {
        getrlimit(RLIMIT_FSIZE, &previous_);
        rlimit limited = previous_;
        // Lowers the soft limit alone. The hard limit stays, so lift can raise the soft one again
        // without special rights. The limit applies to the whole process, not just to the export
        // file.
        limited.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limited);
    }
    ~FileSizeLimit() {
        // The limit goes before the signal handler is restored; in the other order a write in
        // between could still end the process.
        lift();
        std::signal(SIGXFSZ, previousHandler_);
    }
    // A copy would restore the limit and the handler a second time, possibly in the middle of
    // another test.
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

    // May run more than once, from the message callback and again from the destructor, since it
    // sets the same saved values each time.
    void lift() { setrlimit(RLIMIT_FSIZE, &previous_); }

private:
    rlimit previous_{};
    void (*previousHandler_)(int);
};

constexpr int kLinesPastTheLimit = 1000; // about 200 KB, several times the engine's write buffer

TEST_F(CsvExport, LineThatCannotBeAddedIsAskedAboutAndRetryAddsItOnce) {
    ASSERT_TRUE(csv.CsvCreateExportFile(path("out.csv")));
    FileSizeLimit limit(10000);
    // Space returns while the question is on show, so the retry can succeed.
    dialogs.onMessage = [&] { limit.lift(); };
    dialogs.answers = {CsvAnswer::Retry};
    ASSERT_TRUE(addNumberedLines(kLinesPastTheLimit));
    csv.CsvCloseFile();

    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].caption, "Cannot ADD to " + path("out.csv"));
    EXPECT_EQ(dialogs.messages[0].text, "Error #27 - File too large");
    EXPECT_EQ(dialogs.messages[0].buttons, CsvButtons::RetryAbort);
    // Comparing the whole content catches a line that was written twice or torn because part of
    // the buffer had reached the disk before the failure.
    EXPECT_EQ(folder.read("out.csv"), numberedLines(kLinesPastTheLimit));
}

TEST_F(CsvExport, AbortAfterAFailedAddKeepsTheOldFileEvenWhenTheDiskHasRoomAgain) {
    folder.write("out.csv", "the user's file\r\n");
    ASSERT_TRUE(csv.CsvCreateExportFile(path("out.csv")));
    FileSizeLimit limit(10000);
    // The limit is lifted here too, so the close below could write everything. The old file must
    // survive because the export was given up, not because the disk is still full.
    dialogs.onMessage = [&] { limit.lift(); };
    // No Retry is scripted, so the failed line ends the export.
    EXPECT_FALSE(addNumberedLines(kLinesPastTheLimit));
    csv.CsvCloseFile();

    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].caption, "Cannot ADD to " + path("out.csv"));
    EXPECT_EQ(folder.read("out.csv"), "the user's file\r\n");
    EXPECT_EQ(filesInFolder(), std::vector<std::string>{"out.csv"});
}

TEST_F(CsvExport, WriteProtectedFileIsRefusedAndKept) {
    folder.write("out.csv", "the user's file\r\n");
    ::chmod(folder.file("out.csv").c_str(), 0444);
    // Replacing a file by renaming another over it needs write permission on the folder, not on
    // the file, so the read-only mode has to be checked explicitly to be respected.
    EXPECT_FALSE(csv.CsvCreateExportFile(path("out.csv")));
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].caption, "Cannot OPEN " + path("out.csv"));
    EXPECT_EQ(dialogs.messages[0].text, "Error #13 - The file is write-protected");
    EXPECT_EQ(folder.read("out.csv"), "the user's file\r\n");
    EXPECT_EQ(filesInFolder(), std::vector<std::string>{"out.csv"});
}

} // namespace
