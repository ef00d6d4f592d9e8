// The to-do report: which items it prints and in what order, its pages, and its four outputs as their
// own readers see them; the criteria window's defaults.
#include "reports/PrintToDoList.h"
#include "reports/PrintToDoListReport.h"
#include "reports/ToDoReportLayout.h"

#include "data/ToDoItems.h"
#include "platform/framework/TextReportWriter.h"
#include "platform/pages/PagePreview.h"
#include "tests/reports/ReportRunTest.h"

namespace {

// The two days bound a three-day range that ends before the fixed clock's date, so the printed
// date and the range differ in the outputs.
const core::DayNumber kFrom = core::makeDate(6, 10, 2023);
const core::DayNumber kTo = core::makeDate(6, 12, 2023);
// Holds what the outputs treat differently: markup characters and quotes, which XML and HTML have
// to escape, and letters of two and three bytes. The literal is split so that the "e" is not read
// as part of the hex escape before it.
const std::string kAwkwardNote = "Pay <bills> & \"rent\" Gr\xC3\xBC\xC3\x9F"
                                 "e \xE2\x82\xAC";

// Stores its items without the recurrence types, so there is no SetUp. As with the other reports,
// printedPages makes the pages on the test's thread, while the tests of outputs and windows go
// through the driver.
class ToDoReportTest : public ReportRunTest {
protected:
    // Items are due on the full hour, so several can easily share one due moment. A failed ASSERT
    // leaves only this helper, not the test that called it.
    void addItem(core::DayNumber due, int hour, std::string priority, std::uint16_t percentage,
                 std::string note, std::string category = "Work") {
        auto& items = Access<ToDoItems>();
        ASSERT_EQ(items.primeRecord(), store::Status::Ok);
        items.record().DateDue = due;
        items.record().TimeDue = core::makeTime(hour, 0);
        items.record().Priority = priority;
        items.record().PercentageComplete = percentage;
        items.record().Note = note;
        items.record().Category = category;
        ASSERT_EQ(items.insert(), store::Status::Ok);
    }

    // Items on, just before and just after the dates, added out of order; three share one due moment.
    void addItemsAroundTheDates() {
        addItem(kTo + 1, 9, "N", 0, "After the last day");
        // This item and the two others due at 10 on the last day differ in priority and are added
        // as N, H, L. The report has to bring them out as H, L, N, which shows that the priority
        // decides and not the insertion.
        addItem(kTo, 10, "N", 0, "Normal on the last day");
        // Complete items are printed as well; this one would be missing if the report listed open
        // work only.
        addItem(kFrom, 8, "N", 100, "Done on the first day");
        addItem(kTo, 10, "H", 50, kAwkwardNote, "Caf\xC3\xA9");
        addItem(kFrom - 1, 23, "N", 10, "Before the first day");
        addItem(kTo, 10, "L", 0, "Low on the last day");
    }

    // Walks the items along the key for due date, time and priority, which alone sets the order of
    // the lines. Items outside the range are passed on too, as PrintToDoItem gets the dates and
    // does the filtering.
    std::vector<fw::Page> printedPages(core::DayNumber from, core::DayNumber to) {
        fw::Report report(ToDoReportLayout(), {core::today(), core::clock()});
        report.setHeaderValues(ToDoReportHeader(from, to));
        auto& items = Access<ToDoItems>();
        EXPECT_EQ(items.setOrder(ToDoItems::KeyDateTimeDuePriority), store::Status::Ok);
        // Any status other than Ok ends the walk, so a read error would appear as missing items.
        while (items.next() == store::Status::Ok)
            PrintToDoItem(report, items.record(), from, to);
        return report.finish();
    }
};

TEST_F(ToDoReportTest, PrintsTheItemsDueInTheRangeByDueMomentThenPriorityCompleteOrNot) {
    addItemsAroundTheDates();
    const auto pages = printedPages(kFrom, kTo);
    // Priority sorts by its letter, so L comes before N: the low item stands above the normal one.
    EXPECT_EQ(tagValues(pages, "TOM:Note"),
              (std::vector<std::string>{"Done on the first day", kAwkwardNote, "Low on the last day",
                                        "Normal on the last day"}));
    EXPECT_EQ(tagValues(pages, "TOM:Priority"), (std::vector<std::string>{"N", "H", "L", "N"}));
    // A percentage of 0 is shown as empty text, not as "0%", which is why the two last values are
    // empty.
    EXPECT_EQ(tagValues(pages, "TOM:PercentageComplete"), (std::vector<std::string>{"100%", "50%", "", ""}));
    EXPECT_EQ(tagValues(pages, "TOM:DateDue")[0], "10/06/2023");
    EXPECT_EQ(tagValues(pages, "TOM:TimeDue")[0], "08:00");
    EXPECT_EQ(tagValues(pages, "TOM:Category")[1], "Caf\xC3\xA9");
    EXPECT_EQ(tagValues(pages, "FromDate"), std::vector<std::string>{"10/06/2023"});
    EXPECT_EQ(tagValues(pages, "ToDate"), std::vector<std::string>{"12/06/2023"});
    EXPECT_EQ(tagValues(pages, "ReportTimeStamp"), std::vector<std::string>{"17:05"});
}

TEST_F(ToDoReportTest, TheDefaultRangePrintsEveryItemAndAReversedRangeNone) {
    addItemsAroundTheDates();
    // The range is the one the criteria window offers by default. The first two items sit on its
    // outermost days and have to be printed; the third is one day too late.
    addItem(core::makeDate(1, 1, 1901), 0, "N", 0, "First possible");
    addItem(core::makeDate(12, 31, 2700), 23, "N", 0, "Last possible");
    addItem(core::makeDate(1, 1, 2701), 0, "N", 0, "Beyond");
    const auto all = printedPages(core::makeDate(1, 1, 1901), core::makeDate(12, 31, 2700));
    // Six items around the dates and three at the limits make nine, less the one beyond the range.
    EXPECT_EQ(tagValues(all, "TOM:Note").size(), 8u);
    EXPECT_EQ(tagValues(all, "TOM:Note").front(), "First possible");
    EXPECT_EQ(tagValues(all, "TOM:Note").back(), "Last possible");
    // A first day after the last is not an error: it gives one page without items.
    const auto none = printedPages(kTo, kFrom);
    ASSERT_EQ(none.size(), 1u);
    EXPECT_TRUE(tagValues(none, "TOM:Note").empty());
}

TEST_F(ToDoReportTest, LongNotesWrapInTheirBoxAndTheListBreaksIntoPagesEachWithItsHeader) {
    // Without a space the note offers no place to break between words, so it has to be broken
    // inside the run of letters to stay in its box.
    const std::string longNote(400, 'x');
    {
        auto transaction = Access<ToDoItems>().transaction();
        // Long and short notes take turns, so lines of different height meet at the page breaks.
        for (int i = 0; i < 30; ++i)
            addItem(kFrom, i % 24, "N", 0, i % 2 ? longNote : "short " + std::to_string(i));
        ASSERT_EQ(transaction.commit(), store::Status::Ok);
    }
    const auto pages = printedPages(kFrom, kTo);
    // Only a lower bound, since the number of lines on a page depends on how high the wrapped
    // notes become.
    ASSERT_GE(pages.size(), 2u);
    std::size_t details = 0;
    for (std::size_t p = 0; p < pages.size(); ++p) {
        EXPECT_EQ(pages[p].bands.front().kind, fw::BandKind::PageHeader);
        EXPECT_EQ(tagValues({pages[p]}, "ReportPageNumber"), std::vector<std::string>{std::to_string(p + 1)});
        // Goes through every item of every band, so that a tall line which starts near the foot of
        // a page and runs over it is caught. The lower edge may reach 8788 at most.
        for (const auto& band : pages[p].bands)
            for (const auto& printed : band.items)
                EXPECT_LE(printed.box.y + printed.box.height, 1100 + 7688) << "page " << p + 1;
        // Leaves out the page header, so the sum counts items. A total of 30 shows that no line
        // was dropped or repeated where a page ended.
        details += pages[p].bands.size() - 1;
    }
    EXPECT_EQ(details, 30u);
}

TEST_F(ToDoReportTest, PdfXmlHtmlAndTextOutputsHoldEveryCharacterAndReadBack) {
    addItemsAroundTheDates();
    // One preview serves the four saves below, which also shows that saving does not close it or
    // use up its pages.
    auto preview = runToPreview(PrintToDoListReport, kFrom, kTo);
    EXPECT_EQ(fw::decodePreview(preview.value("?PAGE"))->page.number, 1);
    saveAs(preview, 1, outputFolder.file("todo.xml"));
    saveAs(preview, 2, outputFolder.file("todo.txt"));
    saveAs(preview, 3, outputFolder.file("todo.pdf"));
    saveAs(preview, 4, outputFolder.file("todo.html"));

    const auto pdf = outputFolder.file("todo.pdf").string();
    const auto check = runTool("qpdf --check " + quoted(pdf));
    EXPECT_EQ(check.exitCode, 0) << check.output;
    const auto text = runTool("pdftotext -layout " + quoted(pdf) + " -");
    std::size_t at = 0;
    // The type is spelled out because the list mixes literals with kAwkwardNote, and no common
    // type could be deduced from them.
    for (const std::string& expected : std::vector<std::string>{"Printed:",
                                                                "14/06/2023",
                                                                "Dalmo Zozod To Do List Report",
                                                                "Page",
                                                                "1",
                                                                "17:05",
                                                                "From",
                                                                "10/06/2023",
                                                                "To",
                                                                "12/06/2023",
                                                                "Due Date & Time",
                                                                "Priority",
                                                                "%Complete",
                                                                "Category",
                                                                "Note",
                                                                "10/06/2023",
                                                                "08:00",
                                                                "N",
                                                                "100%",
                                                                "Work",
                                                                "Done on the first day",
                                                                "12/06/2023",
                                                                "10:00",
                                                                "H",
                                                                "50%",
                                                                "Caf\xC3\xA9",
                                                                kAwkwardNote,
                                                                "L",
                                                                "Low on the last day",
                                                                "Normal on the last day"}) {
        // Each search starts behind the last find, so the order counts. Dates and times that
        // repeat for the low and the normal item are simply passed over.
        const std::size_t found = text.output.find(expected, at);
        ASSERT_NE(found, std::string::npos) << expected << "\n" << text.output;
        at = found + expected.size();
    }
    // Searched from the start of the text, not from where the loop stopped.
    EXPECT_EQ(text.output.find("Before the first day"), std::string::npos);
    const auto info = runTool("pdfinfo " + quoted(pdf));
    for (const std::string line : {"Subject:         PrintToDoListReport", "Creator:         dalmoalarm",
                                   "Producer:        PrintToDoListReport"})
        EXPECT_NE(info.output.find(line), std::string::npos) << info.output;

    const auto xml = outputFolder.file("todo.xml").string();
    EXPECT_EQ(runTool("xmllint --noout " + quoted(xml)).exitCode, 0);
    // The second Detail is the high-priority item with the awkward note. The name() test is needed
    // because of the colon in the tag.
    EXPECT_EQ(runTool("xmllint --xpath \"string(//Detail[2]/*[name()='TOM:Note'])\" " + quoted(xml)).output,
              kAwkwardNote + "\n");
    // One Detail for each of the four items in the range, counted over the whole document.
    EXPECT_EQ(runTool("xmllint --xpath \"count(//Detail)\" " + quoted(xml)).output, "4\n");
    const auto page = outputFolder.file("todo_Files/Page_1.html").string();
    EXPECT_EQ(runTool("xmllint --html --noout " + quoted(page)).exitCode, 0);
    // Quotes are escaped in the HTML as well, not only the angle brackets and the ampersand.
    EXPECT_NE(outputFolder.read("todo_Files/Page_1.html").find("Pay &lt;bills&gt; &amp; &quot;rent&quot;"),
              std::string::npos);
    EXPECT_NE(outputFolder.read("todo.txt").find(kAwkwardNote), std::string::npos);
    // Left last, as the four saves needed the preview open; the report's thread can end only after
    // this.
    preview.press("?EXIT");
    EXPECT_TRUE(driver.waitEnded(reportThread));
}

TEST_F(ToDoReportTest, CriteriaWindowOffersTheWholeRangeAndStartsTheReportWithTheChosenDates) {
    addItemsAroundTheDates();
    auto criteria = driver.launch(PrintToDoList);
    EXPECT_EQ(criteria.caption(), "Print To Do List");
    EXPECT_EQ(criteria.value("?FROMDATE"), "01/01/1901");
    EXPECT_EQ(criteria.value("?TODATE"), "31/12/2700");
    // The calendar fills the end date and the start date is typed, so both ways of entering a date
    // are used. Together they narrow the range to the single day 12 June.
    driver.answerNext(rt::DateAnswer{kTo});
    criteria.press("?G_CALBUTTON:2");
    EXPECT_EQ(criteria.value("?TODATE"), "12/06/2023");
    criteria.type("?FROMDATE", "12/06/2023");
    criteria.press("?OK");
    // The criteria window is gone before the report's windows are looked for, so they do not
    // depend on it.
    EXPECT_TRUE(criteria.waitClosed());
    driver.window("Progress...");
    for (int tick = 0; tick < 10 && !driver.isOpen("Report Preview"); ++tick)
        driver.advanceTime(10);
    const auto page = fw::decodePreview(driver.window("Report Preview").value("?PAGE"))->page;
    EXPECT_EQ(page.bands.size(), 4u); // the header and the three items of the last day
}

} // namespace
