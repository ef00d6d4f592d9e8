/*
 * Checks a dated log report from its stored records up to its saved outputs, at two levels. The
 * lower level walks the records in key order on the test's own thread and inspects the pages that
 * come back. The upper level starts the report on a thread of its own, moves the driver's time on
 * until the preview opens, and reads what the preview shows or saves. Answers to dialogs are
 * queued before the step that opens them, and the preview has to be left before a test can wait
 * for the thread's end. A derived fixture points TMPDIR at its own folder to watch the file that
 * holds the pages.
 */
#include "reports/PrintLog.h"
#include "data/RecTypes.h"
#include "data/ThreadFileObjects.h"
#include "data/ZozodLog.h"
#include "platform/core/DateTimeFormats.h"
#include "platform/framework/Process.h"
#include "platform/framework/TextReportWriter.h"
#include "platform/pages/PagePreview.h"
#include "reports/PrintLogReport.h"
#include "reports/PrintLogWindow.h"
#include "tests/reports/ReportRunTest.h"
#include "tests/support/OpenFiles.h"
#include "tests/support/SavedVariables.h"
#include "tests/support/SmallDisk.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace {

// The range is three days long and ends two days before the fixed clock's date, so the range in
// the header cannot be confused with the report's own date stamp.
const core::DayNumber kFrom = core::makeDate(6, 10, 2023);
const core::DayNumber kTo = core::makeDate(6, 12, 2023);
// The literal is split before the "e" because that letter is a hex digit and would otherwise be
// read as part of the escape \x9F. The first 30 characters end with the euro sign, but they take
// 34 bytes: a cut at 30 bytes would already stop after the "e".
const std::string kAwkwardNote = "Pay <bills> & (rent) \\ Gr\xC3\xBC\xC3\x9F"
                                 "e \xE2\x82\xAC, then rest for a while";

// Offers two ways to the same report: printedPages builds the pages without any window, and
// runToPreview goes through the progress window as a user would. Entries have to be stored before
// either is called.
class PrintLogTest : public ReportRunTest {
protected:
    void SetUp() override { addRecordTypes(); }

    // A failed ASSERT leaves only this helper, and the calling test goes on. A test whose entries
    // were not stored therefore reports the failure here first and wrong pages after it.
    void addEntry(core::DayNumber date, int hour, int minute, std::int32_t zozodNo, std::string desc,
                  std::string note = "Water the plants", int action = 0) {
        auto& log = Access<ZozodLog>();
        ASSERT_EQ(log.primeRecord(), store::Status::Ok);
        log.record().LogDate = date;
        log.record().LogTime = core::makeTime(hour, minute);
        log.record().ZozodNo = zozodNo;
        log.record().LogDesc = desc;
        log.record().Note = note;
        log.record().Action = static_cast<std::uint8_t>(action);
        ASSERT_EQ(log.insert(), store::Status::Ok);
    }

    // Entries on, just before and just after the chosen dates, added out of order.
    void addEntriesAroundTheDates() {
        // The numbers 1 to 6 follow the order of insertion. By date and time, newest first, the
        // entries inside the range are 3, 6, 5 and 1, so a report that kept the insertion order
        // would be noticed.
        addEntry(kFrom, 8, 0, 1, "On the first day");
        addEntry(kTo + 1, 9, 0, 2, "After the last day");
        // One minute before midnight on the last day shows that the day counts to its end. Its
        // note is longer than the short note, and its action is not the default one.
        addEntry(kTo, 23, 59, 3, "Late on the last day", kAwkwardNote, 1);
        addEntry(kFrom - 1, 23, 59, 4, "Before the first day");
        addEntry(kFrom + 1, 12, 0, 5, "In between");
        addEntry(kTo, 7, 30, 6, "Early on the last day");
    }

    // The pages the report prints, read the way the report reads them.
    std::vector<fw::Page> printedPages(core::DayNumber from, core::DayNumber to) {
        fw::Report report(PrintLogLayout(), {core::today(), core::clock()});
        report.setHeaderValues(PrintLogHeader(from, to));
        auto& log = Access<ZozodLog>();
        // Nothing reverses or sorts the entries later, so the newest-first order the tests expect
        // has to come from reading along this key.
        EXPECT_EQ(log.setOrder(ZozodLog::KEYLogDateLogTime), store::Status::Ok);
        // Entries outside the range are handed over as well: PrintLogEntry gets the dates and
        // decides itself whether to print a line.
        while (log.next() == store::Status::Ok)
            PrintLogEntry(report, log.record(), from, to);
        return report.finish();
    }

    // Hides the base class's overloads, so the call has to name that class. The base turns the day
    // numbers into text, the form in which the report takes its parameters.
    rt::DriverWindow runToPreview(core::DayNumber from, core::DayNumber to) {
        return ReportRunTest::runToPreview(PrintLog, from, to);
    }
};

TEST_F(PrintLogTest, PrintsTheEntriesFromTheFirstToTheLastDayNewestFirst) {
    addEntriesAroundTheDates();
    const auto pages = printedPages(kFrom, kTo);
    // Entries 2 and 4 lie one day outside the range at either end and are missing from the list.
    EXPECT_EQ(tagValues(pages, "ALOG:ZozodNo"), (std::vector<std::string>{"3", "6", "5", "1"}));
    // These times follow the 24-hour format the base fixture sets, with a leading zero for 07:30.
    EXPECT_EQ(tagValues(pages, "ALOG:LogTime"),
              (std::vector<std::string>{"23:59", "07:30", "12:00", "08:00"}));
    EXPECT_EQ(tagValues(pages, "FromDate"), std::vector<std::string>{"10/06/2023"});
    EXPECT_EQ(tagValues(pages, "ToDate"), std::vector<std::string>{"12/06/2023"});
    EXPECT_EQ(tagValues(pages, "ReportDateStamp"), std::vector<std::string>{"14/06/2023"});
    EXPECT_EQ(tagValues(pages, "ReportTimeStamp"), std::vector<std::string>{"17:05"});
    // The short note is the note's first 30 characters; the type is the action's name.
    EXPECT_EQ(tagValues(pages, "ZozodNote")[0], "Pay <bills> & (rent) \\ Gr\xC3\xBC\xC3\x9F"
                                                "e \xE2\x82\xAC");
    // A note shorter than the limit comes through whole.
    EXPECT_EQ(tagValues(pages, "ZozodNote")[1], "Water the plants");
    EXPECT_EQ(tagValues(pages, "ZozodType")[0], "Program");
}

TEST_F(PrintLogTest, RangesThatHoldNoEntryPrintTheHeaderAlone) {
    addEntriesAroundTheDates();
    // The first pair leaves both dates empty, as the criteria window does at its start; the second
    // has the first day after the last. Neither is an error: the report still makes one page with
    // its header.
    for (const auto& [from, to] :
         std::vector<std::pair<core::DayNumber, core::DayNumber>>{{0, 0}, {kTo, kFrom}}) {
        // The sizes are checked with ASSERT because the lines after them index the first page and
        // its first band.
        const auto pages = printedPages(from, to);
        ASSERT_EQ(pages.size(), 1u);
        ASSERT_EQ(pages[0].bands.size(), 1u);
        EXPECT_EQ(pages[0].bands[0].kind, fw::BandKind::PageHeader);
    }
}

TEST_F(PrintLogTest, DatesLeftEmptyShowEmptyInTheHeader) {
    // Day number 0 means no date and is shown as empty text. The tag itself is still there, so one
    // empty value is expected and not an empty list.
    const auto pages = printedPages(0, 0);
    EXPECT_EQ(tagValues(pages, "FromDate"), std::vector<std::string>{""});
    EXPECT_EQ(tagValues(pages, "ToDate"), std::vector<std::string>{""});
}

TEST_F(PrintLogTest, LongLogBreaksIntoPagesOfThirtyFiveLinesEachWithItsHeader) {
    {
        // The 80 entries share one day, and their minutes run from 0 to 79. The expected order
        // relies on minutes above 59 sorting after the earlier ones.
        auto transaction = Access<ZozodLog>().transaction();
        for (int i = 0; i < 80; ++i)
            addEntry(kFrom, 0, i, i + 1, "Entry");
        ASSERT_EQ(transaction.commit(), store::Status::Ok);
    }
    const auto pages = printedPages(kFrom, kTo);
    ASSERT_EQ(pages.size(), 3u);
    const std::vector<std::size_t> details{35, 35, 10};
    for (std::size_t p = 0; p < pages.size(); ++p) {
        // Seventy lines fill two pages and the last ten go to a third; the added one is the page
        // header.
        EXPECT_EQ(pages[p].bands.size(), details[p] + 1);
        EXPECT_EQ(pages[p].bands[0].tags[2].value, std::to_string(p + 1)); // ReportPageNumber
        // Takes the first item of the page's last line and holds its lower edge, y plus height, to
        // a limit of 8988.
        const auto& last = pages[p].bands.back().items.front();
        EXPECT_LE(last.box.y + last.box.height, 1100 + 7688 + 200);
    }
    // Newest first, page one holds the numbers 80 down to 46, so page two starts with 45.
    EXPECT_EQ(tagValues({pages[1]}, "ALOG:ZozodNo").front(), "45");
}

TEST_F(PrintLogTest, TextOutputMatchesTheGoldenFile) {
    addEntriesAroundTheDates();
    // The fixed clock and the fixed date formats make this text the same on each run, which is
    // what allows a comparison with a stored file.
    const std::string text = fw::textDocument(fw::PageList(printedPages(kFrom, kTo)));
    const char* fixtures = std::getenv("BELLTIDE_REPORTS_FIXTURES");
    // Has to come before the path is built, since a path cannot be made from a null pointer.
    ASSERT_NE(fixtures, nullptr);
    // Binary mode keeps line ends as they are stored, so the comparison is byte for byte. A file
    // that cannot be opened reads as an empty string and shows up as a difference.
    std::ifstream in(std::filesystem::path(fixtures) / "PrintLogGolden.txt", std::ios::binary);
    // The extra parentheses round the first argument keep the line from being parsed as a function
    // declaration.
    const std::string golden((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(text, golden);
}

TEST_F(PrintLogTest, RunGoesThroughProgressToThePreviewAndSavesAPdfAReaderAccepts) {
    addEntriesAroundTheDates();
    auto preview = runToPreview(kFrom, kTo);
    EXPECT_EQ(fw::decodePreview(preview.value("?PAGE"))->page.number, 1);
    const auto pdf = outputFolder.file("log.pdf");
    saveAs(preview, 3, pdf);

    const auto check = runTool("qpdf --check " + quoted(pdf.string()));
    EXPECT_EQ(check.exitCode, 0) << check.output;
    const auto text = runTool("pdftotext -layout " + quoted(pdf.string()) + " -");
    // Short texts such as "3" or "1" would match inside some date if searched from the start.
    // Looking only behind the previous find ties them to their place: "3" is sought after "23:59"
    // has been passed.
    std::size_t at = 0;
    for (const std::string expected : {"Printed:",
                                       "14/06/2023",
                                       "17:05",
                                       "Zozod Log Report",
                                       "Page",
                                       "1",
                                       "From",
                                       "10/06/2023",
                                       "To",
                                       "12/06/2023",
                                       "Log Date & Time",
                                       "ZozodNo",
                                       "Type",
                                       "Log Description",
                                       "Zozod Note (short)",
                                       "12/06/2023",
                                       "23:59",
                                       "3",
                                       "Program",
                                       "Late on the last day",
                                       "Pay <bills> & (rent) \\ Gr\xC3\xBC\xC3\x9F"
                                       "e \xE2\x82\xAC",
                                       "12/06/2023",
                                       "07:30",
                                       "6",
                                       "11/06/2023",
                                       "12:00",
                                       "5",
                                       "10/06/2023",
                                       "08:00",
                                       "1",
                                       "On the first day"}) {
        // The long note is expected only up to the euro sign, as the report shortens it before any
        // output is made.
        const std::size_t found = text.output.find(expected, at);
        ASSERT_NE(found, std::string::npos) << expected << "\n" << text.output;
        at = found + expected.size();
    }
    // These two searches start at the beginning of the text again, so they cover the header and
    // the lines alike.
    EXPECT_EQ(text.output.find("Before the first day"), std::string::npos);
    EXPECT_EQ(text.output.find("After the last day"), std::string::npos);
    const auto info = runTool("pdfinfo " + quoted(pdf.string()));
    for (const std::string line : {"Title:           Dalmo Zozod Report", "Subject:         PrintLog",
                                   "Creator:         dalmoalarm", "Producer:        PrintLog"})
        EXPECT_NE(info.output.find(line), std::string::npos) << info.output;
    // Leaving the preview is what lets the report's thread finish; a wait without it would find
    // the thread still busy.
    preview.press("?EXIT");
    EXPECT_TRUE(driver.waitEnded(reportThread));
}

TEST_F(PrintLogTest, XmlAndHtmlOutputsOfTheReportReadBack) {
    addEntriesAroundTheDates();
    auto preview = runToPreview(kFrom, kTo);
    saveAs(preview, 1, outputFolder.file("log.xml"));
    saveAs(preview, 4, outputFolder.file("log.html"));
    const auto xml = outputFolder.file("log.xml").string();
    EXPECT_EQ(runTool("xmllint --noout " + quoted(xml)).exitCode, 0);
    // The first Detail is the newest entry. ZozodNote has no colon in its name and can be
    // addressed directly, unlike ALOG:LogDesc below, which needs the comparison with name().
    EXPECT_EQ(runTool("xmllint --xpath \"string(//Detail[1]/ZozodNote)\" " + quoted(xml)).output,
              "Pay <bills> & (rent) \\ Gr\xC3\xBC\xC3\x9F"
              "e \xE2\x82\xAC\n");
    // Four entries lie in the range, so the fourth Detail is the oldest.
    EXPECT_EQ(
        runTool("xmllint --xpath \"string(//Detail[4]/*[name()='ALOG:LogDesc'])\" " + quoted(xml)).output,
        "On the first day\n");
    EXPECT_EQ(runTool("xmllint --xpath \"string(//PageHeader/String20_2)\" " + quoted(xml)).output, "To\n");
    EXPECT_TRUE(std::filesystem::exists(outputFolder.file("log_Files/Page_1.html")));
    // The page is read as raw text here, so the markup characters of the note have to appear as
    // entities.
    EXPECT_NE(outputFolder.read("log_Files/Page_1.html").find("Pay &lt;bills&gt; &amp; (rent)"),
              std::string::npos);
}

TEST_F(PrintLogTest, EmptyLogShowsTheHeaderWithoutLines) {
    // An empty log does not stop the run: it still passes through the progress window and opens a
    // preview with one page.
    auto preview = runToPreview(kFrom, kTo);
    const auto page = fw::decodePreview(preview.value("?PAGE"))->page;
    ASSERT_EQ(page.bands.size(), 1u);
    EXPECT_EQ(page.bands[0].items[0].text, "Zozod Log Report");
}

TEST_F(PrintLogTest, CancelInTheMiddleEndsTheRunWithoutPreviewOrFiles) {
    {
        auto transaction = Access<ZozodLog>().transaction();
        // A hundred entries go on each of 50 days, from kFrom back to kFrom - 49. The run is long
        // enough for a cancel to catch it halfway.
        for (int i = 0; i < 5000; ++i)
            addEntry(kFrom - i / 100, 0, i % 100, i, "Entry");
        ASSERT_EQ(transaction.commit(), store::Status::Ok);
    }
    // Counted after the commit, so that the files the log itself needs are already in the folder
    // and a later difference can only come from the run.
    const auto before = std::distance(std::filesystem::directory_iterator(folder.path()), {});
    // Started directly, because runToPreview would move time on until the preview opened. The
    // first date, kFrom - 50, lies one day before the oldest entry, so none is left out by the
    // range.
    reportThread = driver.start(PrintLog, std::to_string(kFrom - 50), std::to_string(kTo));
    auto progress = driver.window("Progress...");
    driver.advanceTime(10);
    // The thermometer follows the log date from the newest entry's down to the oldest's.
    EXPECT_EQ(progress.value("?PROGRESS:THERMOMETER"),
              std::to_string(fw::stepPercentage(kFrom, kFrom - 49, kFrom - 19)));
    progress.press("?PROGRESS:CANCEL");
    EXPECT_TRUE(driver.waitEnded(reportThread));
    EXPECT_FALSE(driver.isOpen("Report Preview"));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), before);
    // No output was asked for, and a cancelled run must not leave one behind.
    EXPECT_TRUE(std::filesystem::is_empty(outputFolder.path()));
}

TEST_F(PrintLogTest, CriteriaWindowPicksDatesFromTheCalendarAndStartsTheReport) {
    addEntriesAroundTheDates();
    auto criteria = driver.launch(PrintLogWindow);
    EXPECT_EQ(criteria.caption(), "Print Log");
    EXPECT_EQ(criteria.value("?FROMDATE"), "");
    // The press on the calendar button opens the date dialog at once, so the answer must already
    // be waiting.
    driver.answerNext(rt::DateAnswer{kFrom});
    criteria.press("?G_CALBUTTON");
    const auto asked = std::get<rt::DateRequest>(driver.dialogs().back());
    EXPECT_EQ(asked.caption, "DZ - Select Date");
    EXPECT_EQ(criteria.value("?FROMDATE"), "10/06/2023");
    // An answer without a date is a calendar closed without a choice, and the field stays empty as
    // it was. The date is typed afterwards, which covers the other way of filling it.
    driver.answerNext(rt::DateAnswer{});
    criteria.press("?G_CALBUTTON:2");
    EXPECT_EQ(criteria.value("?TODATE"), "");
    criteria.type("?TODATE", "12/06/2023");
    criteria.press("?OK");
    // The criteria window closes before the preview is awaited; the report does not keep it open.
    EXPECT_TRUE(criteria.waitClosed());
    driver.window("Progress...");
    for (int tick = 0; tick < 10 && !driver.isOpen("Report Preview"); ++tick)
        driver.advanceTime(10);
    auto preview = driver.window("Report Preview");
    const auto page = fw::decodePreview(preview.value("?PAGE"))->page;
    // The header and the four entries from 10 to 12 June.
    EXPECT_EQ(page.bands.size(), 5u);
}

// The report keeps its pages in a file in TMPDIR while the preview is open.
class PrintLogPagesTest : public PrintLogTest {
protected:
    // An environment variable holds for the whole process, so this has to be called before the
    // report is started. The parameter hides the fixture's own data folder of the same name.
    void keepPagesIn(const std::filesystem::path& folder) {
        testing_support::SavedVariables::set("TMPDIR", folder.c_str());
    }
    // Spreads the entries over the three days of the range, so that none is filtered out. Entry
    // 61, for example, falls on the second day at 1:01.
    void addEntries(int count) {
        auto transaction = Access<ZozodLog>().transaction();
        for (int i = 0; i < count; ++i)
            addEntry(kFrom + i % 3, i / 60, i % 60, i, "Entry " + std::to_string(i));
        ASSERT_EQ(transaction.commit(), store::Status::Ok);
    }
    // What the user is told when the pages cannot be kept, and that no preview came.
    void expectToldWhyAndNoPreview(const std::string& why) {
        // Once the thread has ended no further dialog or window can come from it, so the last
        // dialog is the final word and a missing preview is not merely late.
        EXPECT_TRUE(driver.waitEnded(reportThread));
        EXPECT_FALSE(driver.isOpen("Report Preview"));
        const auto told = std::get<rt::MessageRequest>(driver.dialogs().back());
        EXPECT_EQ(told.text, why);
        EXPECT_EQ(told.caption, "Dalmo Zozod Alarms Log Report");
    }

    const testing_support::SavedVariables savedTmpdir{"TMPDIR"};
    // Kept apart from the data folder and the output folder, so whatever is found in it was put
    // there by the report.
    const testing_support::TempDataFolder pagesFolder;
};

TEST_F(PrintLogPagesTest, PreviewShowsEveryPageAsTheReportMadeItAndItsFileGoesWithIt) {
    addEntries(100);
    keepPagesIn(pagesFolder.path());
    // The pages made without a window are the measure for the preview. A hundred entries at 35 a
    // page give three pages, enough to have one in the middle.
    auto expected = printedPages(kFrom, kTo);
    ASSERT_GT(expected.size(), 2u);
    auto preview = runToPreview(kFrom, kTo);
    const auto open = testing_support::openFilesIn(pagesFolder.path());
    ASSERT_EQ(open.size(), 1u);
    // The file has been removed from its folder while still open, which Linux marks with this
    // ending. The folder therefore looks empty although the pages can still be read, and closing
    // the file frees its space.
    EXPECT_TRUE(open[0].ends_with(" (deleted)")) << open[0];
    EXPECT_TRUE(std::filesystem::is_empty(pagesFolder.path()));
    for (std::size_t p = 0; p < expected.size(); ++p) {
        for (auto& band : expected[p].bands)
            band.tags.clear(); // the preview draws items; the tags go to the XML output
        EXPECT_EQ(fw::decodePreview(preview.value("?PAGE"))->page, expected[p]) << p + 1;
        // The last page has no next one, so the button is pressed one time fewer than there are
        // pages.
        if (p + 1 < expected.size())
            preview.press("?NEXT");
    }
    preview.press("?EXIT");
    EXPECT_TRUE(driver.waitEnded(reportThread));
    // With the preview gone the last handle on the file has to be closed too; otherwise the space
    // would stay taken.
    EXPECT_TRUE(testing_support::openFilesIn(pagesFolder.path()).empty());
}

TEST_F(PrintLogPagesTest, AFolderThatCannotHoldThePagesEndsTheRunSayingWhy) {
    addEntries(10);
    // Only names a path inside the folder. The directory is not created, so opening a file there
    // fails.
    const auto missing = pagesFolder.file("missing");
    keepPagesIn(missing);
    driver.answerNext(rt::Button::Ok);
    // Started directly because no preview will come for runToPreview to hand back. The answer to
    // the message is queued before this, as the message appears during the run.
    reportThread = driver.start(PrintLog, std::to_string(kFrom), std::to_string(kTo));
    expectToldWhyAndNoPreview("Cannot keep the report's pages in " + missing.string() +
                              ".\nNo such file or directory");
}

TEST_F(PrintLogPagesTest, ADiskThatFillsUpEndsTheRunSayingWhyAndLeavesNothing) {
    // At 35 lines a page this makes 86 pages, meant to outgrow a disk of 65,536 bytes. The failure
    // comes while pages are being written, not when the file is opened as in the test above.
    addEntries(3000);
    testing_support::SmallDisk disk(64 * 1024);
    keepPagesIn(disk.path());
    driver.answerNext(rt::Button::Ok);
    reportThread = driver.start(PrintLog, std::to_string(kFrom), std::to_string(kTo));
    driver.window("Progress...");
    // Stops as soon as the progress window is gone, with a limit for a run that never gives up.
    for (int tick = 0; tick < 100 && driver.isOpen("Progress..."); ++tick)
        driver.advanceTime(10);
    // The reason is taken from the disk's own error, so the test does not depend on how that kind
    // of disk reports being full.
    expectToldWhyAndNoPreview("Cannot keep the report's pages in " + disk.path().string() + ".\n" +
                              disk.fullError().message());
    // A half-written file must be neither held open nor left in the folder.
    EXPECT_TRUE(testing_support::openFilesIn(disk.path()).empty());
    EXPECT_TRUE(std::filesystem::is_empty(disk.path()));
}

} // namespace
