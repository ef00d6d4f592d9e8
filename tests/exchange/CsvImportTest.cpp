/*
 * Writes input files into a temporary folder and reads them through the import half of
 * CsvExchange. CsvChooseImportFile opens a file and returns its size, CsvReadLine loads the next
 * line and returns the bytes it took, and CsvNextField steps through that line, leaving the text
 * in CsvField. Zero from the first two means that nothing was opened or no line is left, and the
 * counts of a full pass must add up to the file size. The dialog tests script the chosen names and
 * check the requests and messages that follow.
 */
#include "exchange/CsvExchange.h"

#include "tests/exchange/RecordingDialogs.h"
#include "tests/support/CapturedLog.h"
#include "tests/support/TempDataFolder.h"

#include <gtest/gtest.h>

#include <random>

namespace {

using testing_support::CapturedLog;
using testing_support::TempDataFolder;

class CsvImport : public testing::Test {
protected:
    std::string path(const std::string& name) const { return folder.file(name).string(); }

    // Every line of the open file as its fields, and the bytes the lines took.
    std::vector<std::vector<std::string>> readAll(std::int64_t& bytes) {
        std::vector<std::vector<std::string>> lines;
        bytes = 0;
        // Zero means the end of the file. A blank line still returns the bytes of its line end, so
        // it does not stop the pass.
        while (const std::int64_t taken = csv.CsvReadLine()) {
            bytes += taken;
            // The entry is added before any field is read, so a blank line appears as an empty
            // list and line numbers stay in step with the file.
            auto& fields = lines.emplace_back();
            // The end is told by the kind, not by empty text, since an empty field is valid. The
            // text is copied at once because the next call replaces it.
            while (csv.CsvNextField() != CsvFieldKind::None)
                fields.emplace_back(csv.CsvField());
        }
        return lines;
    }

    TempDataFolder folder;
    RecordingDialogs dialogs;
    CsvExchange csv{dialogs};
};

using Lines = std::vector<std::vector<std::string>>;

TEST_F(CsvImport, ReadsCrLfAndLfLinesAndALastLineWithoutItsEnd) {
    // Lines of 7, 6, 2 and 5 bytes, 20 in all: one ends in CR LF, one in LF alone, one is blank
    // and the last has no end.
    const std::string content = "\"a\",1\r\n\"b\",2\n\r\n\"c\",3";
    folder.write("in.csv", content);
    ASSERT_EQ(csv.CsvChooseImportFile(path("in.csv")), static_cast<std::int64_t>(content.size()));
    std::int64_t bytes = 0;
    EXPECT_EQ(readAll(bytes), (Lines{{"a", "1"}, {"b", "2"}, {}, {"c", "3"}}));
    EXPECT_EQ(bytes, static_cast<std::int64_t>(content.size()));
    // Reading again past the end keeps returning zero.
    EXPECT_EQ(csv.CsvReadLine(), 0);
    csv.CsvEndImport();
    EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(CsvImport, ByteOrderMarkIsPassedOverButCounted) {
    // The mark adds 3 bytes to the 15 of the line, and the count must be 18 to match the file
    // size. If the mark stayed in the text, the first field would not begin with its quote and
    // would be read as bare.
    const std::string content = "\xEF\xBB\xBF\"Name\",\"Date\"\r\n";
    folder.write("in.csv", content);
    ASSERT_GT(csv.CsvChooseImportFile(path("in.csv")), 0);
    std::int64_t bytes = 0;
    EXPECT_EQ(readAll(bytes), (Lines{{"Name", "Date"}}));
    EXPECT_EQ(bytes, static_cast<std::int64_t>(content.size()));
}

TEST_F(CsvImport, RewindStartsAnotherPassFromTheFirstLine) {
    folder.write("in.csv", "1\r\n2\r\n3\r\n");
    ASSERT_GT(csv.CsvChooseImportFile(path("in.csv")), 0);
    std::int64_t bytes = 0;
    const Lines first = readAll(bytes);
    // Both values of the argument are tried, each after a pass has reached the end, and both must
    // lead back to the first line.
    csv.CsvRewind(true);
    EXPECT_EQ(readAll(bytes), first);
    csv.CsvRewind(false);
    ASSERT_GT(csv.CsvReadLine(), 0);
    ASSERT_EQ(csv.CsvNextField(), CsvFieldKind::Bare);
    EXPECT_EQ(csv.CsvField(), "1");
}

TEST_F(CsvImport, EmptyFileGivenByNameOpensNothingAndSaysNothing) {
    folder.write("empty.csv", "");
    // A name passed in by the caller gives a plain zero without a message; the refusal with a
    // message belongs to files picked in the dialog.
    EXPECT_EQ(csv.CsvChooseImportFile(path("empty.csv")), 0);
    EXPECT_EQ(csv.CsvReadLine(), 0);
    EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(CsvImport, EmptyFileChosenInTheDialogIsRefusedAndTheDialogOpensAgain) {
    folder.write("empty.csv", "");
    folder.write("full.csv", "x\r\n");
    dialogs.chosenFiles = {path("empty.csv"), path("full.csv")};
    // The result 3 is the size of "x\r\n", so it is the second choice that was opened.
    EXPECT_EQ(csv.CsvChooseImportFile(""), 3);

    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].caption, "Attention!");
    EXPECT_EQ(dialogs.messages[0].text, "That file is empty!  Please pick another file.");
    EXPECT_EQ(dialogs.messages[0].icon, CsvIcon::Information);
    ASSERT_EQ(dialogs.fileRequests.size(), 2u);
    EXPECT_EQ(dialogs.fileRequests[0].title, "Import File");
    EXPECT_EQ(dialogs.fileRequests[0].filter, "Import Files|*.CSV|All Files|*.*");
    EXPECT_FALSE(dialogs.fileRequests[0].forSaving);
    // The second request starts on the name just refused, so the user does not have to find the
    // folder again.
    EXPECT_EQ(dialogs.fileRequests[1].startName, path("empty.csv"));
    ASSERT_GT(csv.CsvReadLine(), 0);
    csv.CsvNextField();
    EXPECT_EQ(csv.CsvField(), "x");
}

TEST_F(CsvImport, CancelInTheDialogOpensNothing) {
    folder.write("empty.csv", "");
    dialogs.chosenFiles = {path("empty.csv")};
    EXPECT_EQ(csv.CsvChooseImportFile(""), 0);
    // The first request yields the empty file, which is refused; the second finds no scripted name
    // left and counts as a cancel.
    EXPECT_EQ(dialogs.fileRequests.size(), 2u);
    EXPECT_EQ(csv.CsvReadLine(), 0);
}

TEST_F(CsvImport, FileThatCannotBeOpenedIsReportedAndTheDialogDoesNotOpenAgain) {
    folder.write("full.csv", "x\r\n");
    // A usable second name is waiting. That it is never asked for shows that an open error ends
    // the choice, unlike an empty file.
    dialogs.chosenFiles = {path("missing.csv"), path("full.csv")};
    EXPECT_EQ(csv.CsvChooseImportFile(""), 0);
    EXPECT_EQ(dialogs.fileRequests.size(), 1u);
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].caption, "Cannot OPEN " + path("missing.csv"));
    EXPECT_EQ(dialogs.messages[0].text, "Error #2 - No such file or directory");
    EXPECT_EQ(dialogs.messages[0].icon, CsvIcon::Error);
}

TEST_F(CsvImport, FolderIsRefusedAsAFileToRead) {
    // On POSIX systems a folder can be opened for reading and fails at the first read, so it needs
    // a check of its own to be refused here.
    EXPECT_EQ(csv.CsvChooseImportFile(folder.path().string()), 0);
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].text, "Error #21 - Is a directory");
}

TEST_F(CsvImport, LineOf20000CharactersIsCutAndTheNextLineReadsWhole) {
    // Has to exist before the long line is read, to catch the warning written then.
    CapturedLog log;
    const std::string content = "\"" + std::string(19998, 'x') + "\"\r\n\"after\",2\r\n";
    folder.write("long.csv", content);
    ASSERT_GT(csv.CsvChooseImportFile(path("long.csv")), 0);

    // 19998 letters, two quotes and the line end make 20002 bytes. All of them count as taken
    // although the line is cut to 16000 characters, so the next read starts at the next line. The
    // cut removes the closing quote, and the field then runs to the end of what was kept.
    EXPECT_EQ(csv.CsvReadLine(), 20002);
    EXPECT_EQ(csv.CsvNextField(), CsvFieldKind::Quoted);
    EXPECT_EQ(csv.CsvField(), std::string(4000, 'x'));
    EXPECT_EQ(csv.CsvNextField(), CsvFieldKind::None);
    EXPECT_TRUE(log.contains("longer than 16000 characters"));

    // The quoted word takes 7 bytes, then come the comma, the digit and 2 for the line end: 11.
    EXPECT_EQ(csv.CsvReadLine(), 11);
    EXPECT_EQ(csv.CsvNextField(), CsvFieldKind::Quoted);
    EXPECT_EQ(csv.CsvField(), "after");
}

TEST_F(CsvImport, BinaryBytesAreReadAsTextWithoutHarm) {
    // The fixed seed produces the same bytes on each run, so a failure can be repeated.
    std::mt19937 random(20240601);
    std::string content;
    for (int i = 0; i < 100000; ++i)
        content += static_cast<char>(random() % 256);
    // The length is given because the literal contains zero bytes, at which a plain conversion
    // would stop. The leading line feed ends whatever random line came before, so the last line is
    // known exactly.
    content += std::string("\n\0\0,\"\0\"\n", 8);
    folder.write("binary.csv", content);
    ASSERT_EQ(csv.CsvChooseImportFile(path("binary.csv")), static_cast<std::int64_t>(content.size()));
    std::int64_t bytes = 0;
    const Lines lines = readAll(bytes);
    EXPECT_EQ(bytes, static_cast<std::int64_t>(content.size()));
    EXPECT_EQ(lines.back(), (std::vector<std::string>{std::string("\0\0", 2), std::string("\0", 1)}));
    for (const auto& fields : lines) {
        // The result is dropped on purpose: the point is that the conversion copes with arbitrary
        // bytes.
        for (const auto& field : fields)
            csvNumberText(field);
    }
}

} // namespace
