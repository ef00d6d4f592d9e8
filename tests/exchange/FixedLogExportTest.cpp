// The alarm log's fixed exports through the export window: newest entries first, files that other programs
// read as written (Python's csv module, xlrd, LibreOffice), a long log carried on in further sheets, and
// no file of the program's own ever written over.
#include "exchange/ExportLogWindow.h"
#include "exchange/FixedLineExport.h"
#include "exchange/SpreadsheetLogExport.h"

#include "platform/framework/ProgressWindow.h"
#include "settings/SettingsFile.h"
#include "settings/SettingsKeys.h"
#include "tests/exchange/ExchangeTest.h"
#include "tests/support/LibreOffice.h"
#include "tests/support/ProgramOutput.h"
#include "tests/support/ScopedClock.h"

#include <gmock/gmock.h>

namespace {

using testing_support::outputLines;

// Most tests here run the real window through the driver; those on refused files and on further
// sheets build the export object directly, to reach its start, finish and outcome.
class FixedLogExportTest : public ExchangeTest {
protected:
    // The entries go in oldest first, so newest-first output must come from the export and not
    // from the order of insertion. The second holds a comma, quotes and a line break, the
    // characters that a CSV reader would trip over.
    void addTheDaysEntries() {
        addLogEntry({core::makeDate(3, 3, 2025), 9, 0, 1, "Morning", "Plain note"});
        addLogEntry({core::makeDate(3, 3, 2025), 14, 5, 2, "Afternoon, late", "Said \"go\",\nthen went"});
    }

    // The export window with the option and file given, run to its end.
    void exportThroughWindow(const char* radio, const std::filesystem::path& file) {
        driver.start(ExportLogWindow);
        auto window = driver.window("ExportLogWindow");
        // The option comes before the file name, because the name's entry is disabled until a
        // fixed layout is chosen.
        window.chooseRadio(radio);
        window.type("?OUTPUTFILENAME", file.string());
        window.press("?OKBUTTON");
        // The export advances on the window's timer, so time is moved on by hand until the window
        // closes. The limit of 100 ticks keeps a stuck export from hanging the test; waitClosed
        // then reports it.
        for (int tick = 0; tick < 100 && window.isOpen(); ++tick)
            driver.advanceTime(fw::kProcessTimer);
        EXPECT_TRUE(window.waitClosed());
    }
};

TEST_F(FixedLogExportTest, TheWindowOffersTheFileOnlyForTheFixedLayoutsAndRemembersIt) {
    driver.start(ExportLogWindow);
    auto window = driver.window("ExportLogWindow");
    EXPECT_EQ(window.caption(), "Export Zozod Log");
    EXPECT_FALSE(window.enabled("?OUTPUTFILENAME"));
    window.chooseRadio("?EXPORTOPTION:RADIO3");
    EXPECT_TRUE(window.enabled("?OUTPUTFILENAME"));
    EXPECT_TRUE(window.enabled("?LOOKUPFILE"));
    window.press("?CLOSE");
    EXPECT_TRUE(window.waitClosed());

    exportThroughWindow("?EXPORTOPTION:RADIO2", folder.file("log.csv"));
    // The name is checked twice: in the settings file, and in a newly opened window that must
    // start with it.
    EXPECT_EQ(SettingsFile(folder.path()).read(ExportZozodLog::LastFileNameUsed), folder.file("log.csv").string());
    driver.start(ExportLogWindow);
    EXPECT_EQ(driver.window("ExportLogWindow").value("?OUTPUTFILENAME"), folder.file("log.csv").string());
}

TEST_F(FixedLogExportTest, TheFileLookupOpensAtTheDataFolderThenWhereAFileWasLastChosen) {
    driver.start(ExportLogWindow);
    auto window = driver.window("ExportLogWindow");
    window.chooseRadio("?EXPORTOPTION:RADIO2");
    // Each answer is queued before the press that opens the file dialog. The first chooses a file
    // in another folder; the second is empty, as only the folder the dialog opens at matters
    // there.
    driver.answerNext(rt::FileAnswer{{folder.file("elsewhere/log.csv").string()}});
    window.press("?LOOKUPFILE");
    driver.answerNext(rt::FileAnswer{});
    window.press("?LOOKUPFILE");
    const auto asked = driver.dialogs();
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(std::get<rt::FileRequest>(asked[0]).startFolder, folder.path().string());
    EXPECT_EQ(std::get<rt::FileRequest>(asked[1]).startFolder, folder.file("elsewhere").string());
}

// Python's repr shows the line break inside the note as a backslash and an n, so each record stays
// on one output line and the expected text carries a doubled backslash.
TEST_F(FixedLogExportTest, FixedCsvIsNewestFirstAndReadsBackAsEightFieldsInPython) {
    addTheDaysEntries();
    exportThroughWindow("?EXPORTOPTION:RADIO2", folder.file("log.csv"));
    const auto rows = outputLines(
        {"/usr/bin/python3", "-c",
         "import csv,sys\nfor r in csv.reader(open(sys.argv[1], newline='', encoding='utf-8')): print(repr(r))",
         folder.file("log.csv").string()});
    EXPECT_EQ(rows, (std::vector<std::string>{
                        "['LogDate', 'LogTime', 'LogDesc', 'ZozodNo', 'ActionCode', 'ActionDescription', "
                        "'ZozodNote', 'Recurrence']",
                        "['03/03/2025', '14:05', 'Afternoon, late', '2', '0', 'Pop-up note', "
                        "'Said \"go\",\\nthen went', 'Daily']",
                        "['03/03/2025', '09:00', 'Morning', '1', '0', 'Pop-up note', 'Plain note', 'Daily']"}));
}

// With no entries the CSV has its one line of heads and the text report its four head lines.
TEST_F(FixedLogExportTest, AnEmptyLogGivesTheHeadsOnly) {
    exportThroughWindow("?EXPORTOPTION:RADIO2", folder.file("log.csv"));
    EXPECT_EQ(fileLines(folder.file("log.csv")),
              (std::vector<std::string>{"LogDate,LogTime,LogDesc,ZozodNo,ActionCode,ActionDescription,ZozodNote,"
                                        "Recurrence"}));
    // The report's title carries the current date and time, so the clock is fixed before the
    // export runs.
    const testing_support::ScopedClock clock(core::DateTime{core::makeDate(1, 1, 2025), core::makeTime(12, 0)});
    exportThroughWindow("?EXPORTOPTION:RADIO4", folder.file("log.txt"));
    const auto lines = fileLines(folder.file("log.txt"));
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0], "Zozod Log Report As At 01/01/2025 12:00");
}

TEST_F(FixedLogExportTest, TheProgramsOwnFilesAreRefusedAndLeftAsTheyWere) {
    addTheDaysEntries();
    // The targets are the log table's own file, a settings file by its plain name, and another
    // reached through a detour and in capitals, so comparing the path's text as given would not be
    // enough.
    for (const std::filesystem::path target :
         {Access<ZozodLog>().path(), folder.file("dalmoalarm.ini"), folder.file("sub/../DALMOWIN.INI")}) {
        // The folder must exist for the path through "sub/.." to be resolved by the file system.
        std::filesystem::create_directories(folder.file("sub"));
        writeFile(folder.file("dalmoalarm.ini"), "[ExportZozodLog]\n");
        const std::string before = fileText(target);
        FixedLineExport exported(FixedLayout::Csv, target, Access<ZozodLog>());
        EXPECT_FALSE(exported.start()) << target;
        // finish is called even though start refused, because it delivers the outcome with the
        // failure and its caption.
        const ExportOutcome outcome = exported.finish();
        EXPECT_TRUE(outcome.failed);
        EXPECT_EQ(outcome.caption, "Export File");
        EXPECT_EQ(fileText(target), before) << target;
    }
}

TEST_F(FixedLogExportTest, ASpreadsheetReadByXlrdAndLibreOffice) {
    addTheDaysEntries();
    const testing_support::ScopedClock clock(core::DateTime{core::makeDate(1, 1, 2025), core::makeTime(12, 0)});
    exportThroughWindow("?EXPORTOPTION:RADIO3", folder.file("log.xls"));
    const auto facts = outputLines({"/usr/bin/python3", "-c",
                                    "import sys, xlrd\n"
                                    "s = xlrd.open_workbook(sys.argv[1]).sheet_by_index(0)\n"
                                    "for r in range(s.nrows): print(repr(s.row_values(r)))",
                                    folder.file("log.xls").string()});
    // Four rows: the title, the heads and two entries.
    ASSERT_EQ(facts.size(), 4u);
    EXPECT_EQ(facts[0], "['Zozod Log As At 01/01/2025 12:00', '', '', '', '', '', '']");
    EXPECT_EQ(facts[1], "['LOGDATE/TIME', 'LOGDESC', 'ALARMNO', 'ACTION CODE', 'ACTION DESC', 'NOTE', 'RECURRENCE']");
    // xlrd returns numbers as floating point, hence 2.0 and 0.0. The date cell is left out of this
    // check and compared further down as LibreOffice shows it.
    EXPECT_THAT(facts[2], testing::HasSubstr("'Afternoon, late', 2.0, 0.0, 'Pop-up note'"));
    EXPECT_THAT(facts[3], testing::HasSubstr("'Morning', 1.0, 0.0, 'Pop-up note', 'Plain note', 'Daily'"));

    // The skip comes after the xlrd checks, so these still run on a machine without LibreOffice.
    if (testing_support::libreOffice().empty())
        GTEST_SKIP() << "LibreOffice (soffice) is not installed";
    testing_support::convertWithLibreOffice(folder.file("log.xls"), "csv");
    // The note with a line break spans two lines of LibreOffice's CSV.
    const auto lines = fileLines(folder.file("log.csv"));
    // Title, heads, two lines for the afternoon entry and one for the morning: five lines, with
    // the morning entry at index 4.
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_TRUE(lines[0].starts_with("Zozod Log As At 01/01/2025 12:00")) << lines[0];
    EXPECT_TRUE(lines[2].starts_with("03/03/2025 14:05")) << lines[2];
    EXPECT_TRUE(lines[4].starts_with("03/03/2025 09:00")) << lines[4];
}

TEST_F(FixedLogExportTest, ASpreadsheetWithoutANameAsksForOneWithSaveAs) {
    addTheDaysEntries();
    // The cancelled round goes first: it must leave no file, which could not be checked once the
    // chosen round had written asked.xls.
    for (const bool chosen : {false, true}) {
        SCOPED_TRACE(chosen ? "chosen" : "cancelled");
        driver.answerNext(chosen ? rt::FileAnswer{{folder.file("asked").string()}} : rt::FileAnswer{});
        exportThroughWindow("?EXPORTOPTION:RADIO3", "");
        const auto dialogs = driver.dialogs();
        const auto* asked = std::get_if<rt::FileRequest>(&dialogs.back());
        ASSERT_NE(asked, nullptr) << "the question is the last dialog: nothing is said after it";
        EXPECT_EQ(asked->title, "Save As");
        ASSERT_EQ(asked->filters.size(), 1u);
        EXPECT_EQ(asked->filters[0].description, "Excel Xls");
        EXPECT_EQ(asked->filters[0].patterns, "*.xls");
        // The answer was "asked" without an extension, so the export has to add .xls itself.
        EXPECT_EQ(std::filesystem::exists(folder.file("asked.xls")), chosen);
    }
    const auto rows = outputLines({"/usr/bin/python3", "-c",
                                   "import sys, xlrd\n"
                                   "s = xlrd.open_workbook(sys.argv[1]).sheet_by_index(0)\n"
                                   "print(s.nrows)",
                                   folder.file("asked.xls").string()});
    EXPECT_EQ(rows, std::vector<std::string>{"4"});
}

// With 5 rows a sheet, the title and the heads take two and leave three for entries. Seven entries
// thus fill two sheets and put one in a third: 3 + 3 + 1.
TEST_F(FixedLogExportTest, ALogLongerThanASheetGoesOnInNamedFiles) {
    // One entry a day from 1 to 7 March, so "Entry 7" is the newest and must come first.
    for (int i = 0; i < 7; ++i)
        addLogEntry({core::makeDate(3, 1 + i, 2025), 8, 0, i + 1, "Entry " + std::to_string(i + 1), ""});
    SpreadsheetLogExport exported(folder.file("log.xls"), Access<ZozodLog>(), {}, 5); // 3 entries a sheet
    ASSERT_TRUE(exported.start());
    // writeSome does a part of the work per call and returns true once all is written; finish is
    // called only after that.
    while (!exported.writeSome(2)) {
    }
    const ExportOutcome outcome = exported.finish();
    // Running over into further files is no failure, but the outcome's text must name each added
    // file. The first is not listed, since the user chose it.
    EXPECT_FALSE(outcome.failed);
    EXPECT_EQ(outcome.text, "The log has more entries than one sheet holds (5 rows), so it goes on in:\n" +
                                folder.file("log-2.xls").string() + "\n" + folder.file("log-3.xls").string());
    const std::vector<std::pair<const char*, std::vector<std::string>>> sheets = {
        {"log.xls", {"Entry 7", "Entry 6", "Entry 5"}},
        {"log-2.xls", {"Entry 4", "Entry 3", "Entry 2"}},
        {"log-3.xls", {"Entry 1"}},
    };
    // The heads must be repeated in every file, in its second row. Entries start in the third row,
    // and column 1 holds their description. The order runs on across the files, from Entry 7 down
    // to Entry 1.
    for (const auto& [name, entries] : sheets) {
        const auto rows = outputLines({"/usr/bin/python3", "-c",
                                       "import sys, xlrd\n"
                                       "s = xlrd.open_workbook(sys.argv[1]).sheet_by_index(0)\n"
                                       "print(s.cell_value(1, 0))\n"
                                       "for r in range(2, s.nrows): print(s.cell_value(r, 1))",
                                       folder.file(name).string()});
        std::vector<std::string> expected = {"LOGDATE/TIME"};
        expected.insert(expected.end(), entries.begin(), entries.end());
        EXPECT_EQ(rows, expected) << name;
    }
}

} // namespace
