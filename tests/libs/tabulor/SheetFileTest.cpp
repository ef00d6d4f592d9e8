// Where a sheet goes: its name, the caller's file-name step, and what is left on disk when things go wrong.
#include "libs/tabulor/EXCELWRITE.h"
#include "tests/libs/tabulor/SheetBytes.h"
#include "tests/support/TempDataFolder.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>

#include <cerrno>
#include <csignal>
#include <functional>
#include <ostream>
#include <thread>

using namespace tabulor;
using namespace tabulor_test;

namespace {

// Put in the target file before a sheet is written over it. It holds no sheet records, so reading
// it back unchanged proves that the earlier file was not touched.
const std::string kOldContent = "the sheet written last week";

class XlsSheetFile : public ::testing::Test {
protected:
    std::string path(const std::string& name) const { return folder.file(name).string(); }

    testing_support::TempDataFolder folder;
    // Declared after the folder and therefore destroyed before it, also when a failed ASSERT ends
    // a test with a sheet still open.
    EXCELWRITE xls;
};

// Only the blanks at the end are dropped. The inner blank stays, and no extension is added to a
// name the caller gives, unlike a name that comes from the file-name step.
TEST_F(XlsSheetFile, GivenNameIsUsedAsItStands) {
    ASSERT_EQ(xls.CREATEXLSFILE(path("log export") + "   "), 0);
    ASSERT_EQ(xls.CLOSEXLSFILE(), 0);
    EXPECT_EQ(folderNames(folder.path()), std::vector<std::string>{"log export"});
}

// A name of blanks counts as empty. The EBADF from the close shows that the failed create left no
// sheet open.
TEST_F(XlsSheetFile, EmptyNameWithoutAFileNameStepFails) {
    EXPECT_EQ(xls.CREATEXLSFILE("  "), EINVAL);
    EXPECT_EQ(xls.CLOSEXLSFILE(), EBADF);
}

TEST_F(XlsSheetFile, EmptyNameAsksForOneWithTheSaveDialogsTexts) {
    std::string title, filter;
    // The step receives views, so the texts are copied into strings that can still be compared
    // after the call. Returning an empty name means that the user cancelled.
    const ChooseFileName choose = [&](std::string_view t, std::string_view f) {
        title = t, filter = f;
        return std::string();
    };
    EXPECT_EQ(xls.CREATEXLSFILE("", choose), kCancelled);
    EXPECT_EQ(title, "Save As");
    EXPECT_EQ(filter, "Excel Xls | *.xls");
    EXPECT_EQ(xls.CLOSEXLSFILE(), EBADF);
    EXPECT_TRUE(folderNames(folder.path()).empty());
}

TEST_F(XlsSheetFile, GivenNameNeverAsksForOne) {
    const ChooseFileName choose = [](std::string_view, std::string_view) -> std::string {
        // ADD_FAILURE records the failure but does not leave the lambda, so a return value is
        // still needed.
        ADD_FAILURE() << "asked for a name";
        return {};
    };
    ASSERT_EQ(xls.CREATEXLSFILE(path("given"), choose), 0);
    ASSERT_EQ(xls.CLOSEXLSFILE(), 0);
}

struct ChosenNameCase {
    const char* chosen;  // inside the test's folder
    const char* written; // inside the test's folder
};

// GoogleTest finds this by argument-dependent lookup. Without it a failing case would be shown as
// the raw bytes of the struct.
void PrintTo(const ChosenNameCase& c, std::ostream* out) {
    *out << c.chosen;
}

class XlsChosenNames : public XlsSheetFile, public ::testing::WithParamInterface<ChosenNameCase> {};

TEST_P(XlsChosenNames, GetTheSheetsExtensionWhenTheyHaveNone) {
    // The folder has a dot in its own name. The case "last.week/report" must still get ".xls",
    // which shows that only a dot in the last part of the path counts as an extension.
    std::filesystem::create_directory(folder.file("last.week"));
    const std::string chosen = path(GetParam().chosen);
    ASSERT_EQ(xls.CREATEXLSFILE("", [&](std::string_view, std::string_view) { return chosen; }), 0);
    ASSERT_EQ(xls.CLOSEXLSFILE(), 0);
    EXPECT_TRUE(std::filesystem::is_regular_file(folder.file(GetParam().written)));
}

INSTANTIATE_TEST_SUITE_P(Xls, XlsChosenNames,
                         ::testing::Values(ChosenNameCase{"report", "report.xls"},
                                           ChosenNameCase{"report.old", "report.old"},
                                           ChosenNameCase{"last.week/report", "last.week/report.xls"}));

TEST_F(XlsSheetFile, ExistingFileIsReplacedOnlyWhenTheSheetIsComplete) {
    folder.write("log.xls", kOldContent);
    ASSERT_EQ(xls.CREATEXLSFILE(path("log.xls")), 0);
    ASSERT_EQ(xls.WRITEVALUE(WRITELABEL, 0, 0, 0, 1, 1, "new", 1), 0);
    // Create and write have both succeeded here, yet the old content is still in place. The new
    // sheet takes the name at close.
    EXPECT_EQ(folder.read("log.xls"), kOldContent);
    ASSERT_EQ(xls.CLOSEXLSFILE(), 0);
    EXPECT_EQ(folderNames(folder.path()), std::vector<std::string>{"log.xls"});
    // The whole file is counted, not just the sheet's body: BOF, CODEPAGE, the one label and EOF
    // make 4.
    EXPECT_EQ(records(withoutStyles(folder.read("log.xls"))).size(), 4u);
}

TEST_F(XlsSheetFile, ReplacedFileKeepsItsModeAndAWriteProtectedOneIsRefused) {
    folder.write("private.xls", kOldContent);
    ::chmod(folder.file("private.xls").c_str(), 0600);
    folder.write("kept.xls", kOldContent);
    ::chmod(folder.file("kept.xls").c_str(), 0444);

    ASSERT_EQ(xls.CREATEXLSFILE(path("private.xls")), 0);
    ASSERT_EQ(xls.CLOSEXLSFILE(), 0);
    struct stat info {};
    ASSERT_EQ(::stat(folder.file("private.xls").c_str(), &info), 0);
    // st_mode also carries the file type, so the mask leaves only the permission bits and the
    // set-id and sticky bits.
    EXPECT_EQ(info.st_mode & 07777, 0600u);

    // The refusal comes at create, before the caller has written a cell, and leaves no sheet open
    // for the close.
    EXPECT_EQ(xls.CREATEXLSFILE(path("kept.xls")), EACCES);
    EXPECT_EQ(xls.CLOSEXLSFILE(), EBADF);
    EXPECT_EQ(folder.read("kept.xls"), kOldContent);
    EXPECT_EQ(folderNames(folder.path()), (std::vector<std::string>{"kept.xls", "private.xls"}));
}

TEST_F(XlsSheetFile, SheetLeftOpenWhenItsThreadEndsIsThrownAway) {
    folder.write("log.xls", kOldContent);
    // The join makes the checks below wait until the thread has ended. An ASSERT that fails in
    // here leaves only the lambda, not the test.
    std::thread([&] {
        EXCELWRITE abandoned;
        ASSERT_EQ(abandoned.CREATEXLSFILE(path("log.xls")), 0);
        ASSERT_EQ(abandoned.WRITEVALUE(WRITELABEL, 0, 0, 0, 1, 1, "half", 1), 0);
    }).join();
    EXPECT_EQ(folderNames(folder.path()), std::vector<std::string>{"log.xls"});
    EXPECT_EQ(folder.read("log.xls"), kOldContent);
}

TEST_F(XlsSheetFile, OneThreadWritesOneSheetAtATime) {
    ASSERT_EQ(xls.CREATEXLSFILE(path("first.xls")), 0);
    EXCELWRITE another;
    EXPECT_EQ(another.CREATEXLSFILE(path("second.xls")), EBUSY);
    // Every object on the thread writes into the one open sheet.
    ASSERT_EQ(another.WRITEVALUE(WRITEINTEGER, 0, 0, 0, 1, 1, 7, 1), 0);
    ASSERT_EQ(xls.CLOSEXLSFILE(), 0);
    // Record number 2, length 9, row 0, column 0, three attribute bytes and the value 7, low bytes
    // first. The 7 was written through the second object but landed in the sheet the first one
    // opened.
    EXPECT_EQ(asHex(withoutStyles(sheetBody(folder.read("first.xls")))), "02 00 09 00 00 00 00 00 00 00 00 07 00");
    EXPECT_EQ(folderNames(folder.path()), std::vector<std::string>{"first.xls"});
}

TEST_F(XlsSheetFile, TwoThreadsWriteTheirOwnSheetsAtOnce) {
    constexpr int kRows = 2000;
    // Captures by reference, so both threads must be joined before the test's locals go away.
    auto writeSheet = [&](const std::string& name, int value) {
        EXCELWRITE sheet;
        ASSERT_EQ(sheet.CREATEXLSFILE(path(name)), 0);
        for (int row = 1; row <= kRows; ++row)
            ASSERT_EQ(sheet.WRITEVALUE(WRITEINTEGER, 0, 0, 0, 1, row, value, 1), 0);
        ASSERT_EQ(sheet.CLOSEXLSFILE(), 0);
    };
    std::thread first(writeSheet, "ones.xls", 1);
    std::thread second(writeSheet, "twos.xls", 2);
    first.join();
    second.join();
    for (const auto& [name, value] : {std::pair{"ones.xls", '\x01'}, std::pair{"twos.xls", '\x02'}}) {
        const auto cells = records(withoutStyles(sheetBody(folder.read(name))));
        ASSERT_EQ(cells.size(), static_cast<std::size_t>(kRows)) << name;
        // Byte 7 of an integer's body is the low byte of its value, after two bytes each for row
        // and column and three for attributes. A cell that strayed into the other sheet would
        // change the count or show the wrong value here.
        for (const Record& cell : cells)
            ASSERT_EQ(cell.body[7], value) << name;
    }
}

// Both creates fail for different reasons, a missing folder and a name that is itself a folder.
// The write and the close that follow must find nothing open.
TEST_F(XlsSheetFile, CreateFailureIsReportedAndLeavesNoSheetOpen) {
    EXPECT_EQ(xls.CREATEXLSFILE(path("no such folder/log.xls")), ENOENT);
    EXPECT_EQ(xls.CREATEXLSFILE(folder.path().string()), EISDIR);
    EXPECT_EQ(xls.WRITEVALUE(WRITELABEL, 0, 0, 0, 1, 1, "a", 1), EBADF);
    EXPECT_EQ(xls.CLOSEXLSFILE(), EBADF);
}

struct UnopenedCase {
    // Also the last part of the test's name, so it must be unique in the list and use only
    // letters, digits and underscores.
    const char* name;
    std::function<int(EXCELWRITE&)> call;
};

void PrintTo(const UnopenedCase& c, std::ostream* out) {
    *out << c.name;
}

class XlsWritesWithoutASheet : public ::testing::TestWithParam<UnopenedCase> {};

TEST_P(XlsWritesWithoutASheet, AreReported) {
    EXPECT_EQ(GetParam().call(*std::make_unique<EXCELWRITE>()), EBADF);
}

// The arguments would be accepted with a sheet open (row 1, column 1, format 1), so EBADF can only
// come from the sheet that is not there.
INSTANTIATE_TEST_SUITE_P(
    Xls, XlsWritesWithoutASheet,
    ::testing::Values(
        UnopenedCase{"Cell", [](EXCELWRITE& x) { return x.WRITEVALUE(WRITENUMBER, 0, 0, 0, 1, 1, 1.0, 1); }},
        UnopenedCase{"Formats", [](EXCELWRITE& x) { return x.WRITEFORMATS(); }},
        UnopenedCase{"GridLines", [](EXCELWRITE& x) { return x.PRINTGRIDLINES(true); }},
        UnopenedCase{"Protection", [](EXCELWRITE& x) { return x.PROTECTSPREADSHEET(true); }},
        UnopenedCase{"Font", [](EXCELWRITE& x) { return x.SETFONT("Arial", 9, 0); }},
        UnopenedCase{"Header", [](EXCELWRITE& x) { return x.SETHEADER("h"); }},
        UnopenedCase{"Footer", [](EXCELWRITE& x) { return x.SETFOOTER("f"); }},
        UnopenedCase{"Margin", [](EXCELWRITE& x) { return x.SETMARGIN(TOPMARGIN, 1); }},
        UnopenedCase{"ColumnWidth", [](EXCELWRITE& x) { return x.SETCOLUMNWIDTH(1, 1, 10); }},
        UnopenedCase{"RowHeight", [](EXCELWRITE& x) { return x.SETROWHEIGHT(1, 10); }},
        UnopenedCase{"DefaultRowHeight", [](EXCELWRITE& x) { return x.SETDEFAULTROWHEIGHT(10); }},
        UnopenedCase{"Close", [](EXCELWRITE& x) { return x.CLOSEXLSFILE(); }}),
    [](const auto& info) { return std::string(info.param.name); });

// Lets files of this process grow only to a given size, as a full disk would; writes beyond it fail with
// EFBIG.
class FileSizeLimit {
public:
    // By default SIGXFSZ ends the process. It is ignored before the limit drops, so that a write
    // beyond the limit returns EFBIG instead.
    explicit FileSizeLimit(rlim_t bytes) : previousHandler_(std::signal(SIGXFSZ, SIG_IGN)) {
        getrlimit(RLIMIT_FSIZE, &previous_);
        // Only the soft limit is lowered. The hard limit keeps its value, because an unprivileged
        // process could not raise it again.
        const rlimit limited{bytes, previous_.rlim_max};
        setrlimit(RLIMIT_FSIZE, &limited);
    }
    ~FileSizeLimit() {
        // The limit goes back up before the signal handler returns, so no write can meet the low
        // limit with the default action in force.
        setrlimit(RLIMIT_FSIZE, &previous_);
        std::signal(SIGXFSZ, previousHandler_);
    }
    // A copy would restore the limit and the handler a second time, perhaps in the middle of
    // another limit's life.
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit previous_{};
    void (*previousHandler_)(int);
};

TEST_F(XlsSheetFile, FileThatTakesNotEvenItsFirstRecordsFailsAtCreate) {
    folder.write("log.xls", kOldContent);
    {
        FileSizeLimit full(0);
        // With a limit of 0 not one byte fits. The error shows already here, so the opening
        // records must reach the disk before create returns.
        EXPECT_EQ(xls.CREATEXLSFILE(path("log.xls")), EFBIG);
    }
    EXPECT_EQ(xls.CLOSEXLSFILE(), EBADF);
    EXPECT_EQ(folderNames(folder.path()), std::vector<std::string>{"log.xls"});
    EXPECT_EQ(folder.read("log.xls"), kOldContent);
}

TEST_F(XlsSheetFile, DiskFullMidSheetIsReportedAndKeepsTheEarlierFile) {
    folder.write("log.xls", kOldContent);
    int firstFailure = 0;
    {
        // Leaves room for the opening records but not for the loop. Each row takes 28 bytes (4 of
        // header, 7 for position and attributes, 1 for the length, 16 of text), so 1000 rows would
        // need 28000.
        FileSizeLimit full(3000);
        ASSERT_EQ(xls.CREATEXLSFILE(path("log.xls")), 0);
        for (int row = 1; row <= 1000 && firstFailure == 0; ++row)
            firstFailure = xls.WRITEVALUE(WRITELABEL, 0, 0, 0, 1, row, "a row of the log", 1);
        // The first error sticks: later writes and the close report it again, and the close does
        // not replace the earlier file.
        EXPECT_EQ(xls.WRITEVALUE(WRITELABEL, 0, 0, 0, 2, 1, "after", 1), EFBIG);
        EXPECT_EQ(xls.CLOSEXLSFILE(), EFBIG);
    }
    EXPECT_EQ(firstFailure, EFBIG);
    EXPECT_EQ(folderNames(folder.path()), std::vector<std::string>{"log.xls"});
    EXPECT_EQ(folder.read("log.xls"), kOldContent);
    // The thread can write its next sheet.
    ASSERT_EQ(xls.CREATEXLSFILE(path("log.xls")), 0);
    ASSERT_EQ(xls.CLOSEXLSFILE(), 0);
}

} // namespace
