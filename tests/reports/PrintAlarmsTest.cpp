// The outstanding-alarms report: which alarms it prints, in what order, on how many pages, and every file it
// saves, read back by independent readers.
#include "reports/PrintAlarms.h"
#include "reports/PrintAlarmsReport.h"

#include "data/Alarms.h"
#include "data/Dictionary.h"
#include "platform/pages/PagePreview.h"
#include "settings/Globals.h"
#include "settings/SettingsFile.h"
#include "settings/SettingsKeys.h"
#include "tests/reports/ReportRunTest.h"

#include <filesystem>

namespace {

using core::makeDate;

// The fixture's clock stands at this same date, so a criteria window that starts from today shows
// 14/06/2023. Move one and the other must move too. Nearby dates are reached by adding or
// subtracting days.
const core::DayNumber kToday = makeDate(6, 14, 2023);
// Characters the outputs must carry through: markup, quotes, and letters outside ASCII.
const std::string kAwkwardNote = "Bring <cake> & \"wine\" f\xC3\xBCr Gro\xC3\x9F"
                                 "e \xE2\x82\xAC";

// The tests fill this by position, so the order of the fields is part of their meaning: {kToday +
// 1, 9, 3} is tomorrow at 9 with action 3, and a fourth value marks the alarm done. A new field
// belongs at the end, or those lists change their sense.
struct AlarmShape {
    core::DayNumber next;
    int hour = 9;
    int action = 0;
    int done = 0;
    std::string note = "Water the plants";
};

class PrintAlarmsTest : public ReportRunTest {
protected:
    // The data folder has to point at the test's own folder before a window or report looks for
    // settings there, and the recurrence types have to be stored before the first alarm is
    // inserted.
    void SetUp() override {
        lockGlobals()->DataFolder = folder.path();
        addRecordTypes();
    }

    // Returns the number the new alarm got. It is not set here, so a test that wants to find the
    // alarm again has to keep the result. The checks are EXPECT and not ASSERT because ASSERT can
    // only be used in a function that returns void.
    std::int32_t addAlarm(const AlarmShape& shape) {
        auto& alarms = Access<Alarms>();
        EXPECT_EQ(alarms.primeRecord(), store::Status::Ok);
        Alarms& a = alarms.record();
        // The start date and the next date are the same day, and the end date in 2099 lies beyond
        // the alarms of these tests, so a shape's next date always falls inside the alarm's own
        // period.
        a.FromDate = a.NextZozodDate = shape.next;
        a.ToDate = makeDate(12, 31, 2099);
        a.AtTime = core::makeTime(shape.hour, 0);
        a.Action = static_cast<std::uint8_t>(shape.action);
        a.FgDone = static_cast<std::uint8_t>(shape.done);
        a.Note = shape.note;
        a.ActionDesc = "Pop Up Note";
        a.RecurrenceDesc = "Every Day";
        a.DaysOfWeek[0] = 1; // Monday
        a.DaysOfWeek[4] = 1; // Friday
        EXPECT_EQ(alarms.insert(), store::Status::Ok);
        return a.ZozodNo;
    }

    // Starts with every action ticked, so that a test about dates or order is not disturbed by the
    // action filter. Tests about actions clear the array afterwards.
    static OutstandingAlarmsCriteria everyAction(core::DayNumber from, core::DayNumber to) {
        OutstandingAlarmsCriteria criteria{.from = from, .to = to};
        criteria.actions.fill(true);
        return criteria;
    }

    // The pages the report prints, read the way the report reads them.
    std::vector<fw::Page> printedPages(const OutstandingAlarmsCriteria& criteria) {
        // Takes the date and time stamps from the fixed clock, which makes the header the same on
        // each run. The header values are set before the first detail is printed, since the pages
        // carry them at the top.
        fw::Report report(PrintAlarmsLayout(), {core::today(), core::clock()});
        report.setHeaderValues(PrintAlarmsHeader(criteria));
        auto& alarms = Access<Alarms>();
        // This key alone decides the order of the printed lines; nothing sorts them later.
        EXPECT_EQ(alarms.setOrder(Alarms::KEYNextZozodDateTime), store::Status::Ok);
        // Ends at the first status that is not Ok, so a failed read shows up as missing lines and
        // not as an endless loop.
        while (alarms.next() == store::Status::Ok)
            if (IsOutstandingAlarmPrinted(alarms.record(), criteria))
                report.print(0, PrintAlarmsDetail(alarms.record()));
        return report.finish();
    }

    // Hides the base class's functions of the same name, hence the qualified call. The criteria
    // are captured by value because the report's thread goes on after this function has returned,
    // when the caller's temporary is gone. This report's progress window has its own caption, not
    // "Progress...".
    rt::DriverWindow runToPreview(const OutstandingAlarmsCriteria& criteria) {
        return ReportRunTest::runToPreview([criteria] { PrintAlarmsReport(criteria); }, "PrintAlarmsReport");
    }
};

TEST_F(PrintAlarmsTest, PrintsTheAlarmsNotDoneInTheRangeWhoseActionIsTicked) {
    struct Case {
        const char* name;
        AlarmShape alarm;
        bool ticked; // the alarm's action ticked (the others stay ticked)
        bool printed;
    };
    // Both ends of the range count: 14 June and 30 June print, 13 June and 1 July do not.
    const core::DayNumber to = makeDate(6, 30, 2023);
    // The two last rows clear the actions and still expect a line, since actions 11 and 12 are
    // printed without regard to the ticks. Action 3 in the row above them gets no such treatment.
    const std::vector<Case> cases{
        {"due before the range, not done", {kToday - 1}, true, false},
        {"on the first day", {kToday}, true, true},
        {"on the last day", {to}, true, true},
        {"after the range", {to + 1}, true, false},
        {"done, in the range", {kToday + 1, 9, 0, 1}, true, false},
        {"action not ticked", {kToday + 1, 9, 3}, false, false},
        {"document, whatever is ticked", {kToday + 1, 9, 11}, false, true},
        {"web page, whatever is ticked", {kToday + 1, 9, 12}, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OutstandingAlarmsCriteria criteria = everyAction(kToday, to);
        if (!c.ticked)
            criteria.actions.fill(false);
        // The filter is asked directly, with a record that was never stored. The hour is not
        // copied from the shape, so these cases say nothing about the time of day.
        Alarms alarm;
        alarm.NextZozodDate = c.alarm.next;
        alarm.Action = static_cast<std::uint8_t>(c.alarm.action);
        alarm.FgDone = static_cast<std::uint8_t>(c.alarm.done);
        EXPECT_EQ(IsOutstandingAlarmPrinted(alarm, criteria), c.printed);
    }
}

TEST_F(PrintAlarmsTest, ListsTheEarliestNextAlarmFirstWithItsFields) {
    // The latest alarm is added first, so the order of insertion cannot pass for the expected
    // order. Two alarms share today's date, which makes the time decide between 7:00AM and 6:00PM.
    const std::int32_t late = addAlarm({kToday + 2, 8});
    const std::int32_t early = addAlarm({kToday, 18, 1, 0, kAwkwardNote});
    const std::int32_t morning = addAlarm({kToday, 7});
    // At 6:00 today this one would head the list if done alarms were printed.
    addAlarm({kToday, 6, 0, 1}); // done
    const auto pages = printedPages(everyAction(kToday, makeDate(12, 31, 2700)));
    EXPECT_EQ(
        tagValues(pages, "ALM:ZozodNo"),
        (std::vector<std::string>{std::to_string(morning), std::to_string(early), std::to_string(late)}));
    EXPECT_EQ(tagValues(pages, "ALM:AtTime"), (std::vector<std::string>{"7:00AM", "6:00PM", "8:00AM"}));
    // Index 2 is the alarm two days ahead: 14 June plus 2 is 16 June.
    EXPECT_EQ(tagValues(pages, "ALM:NextZozodDate")[2], "16/06/2023");
    EXPECT_EQ(tagValues(pages, "ALM:Note")[1], kAwkwardNote);
    // Header tags come once a page, and three alarms fit on one page, so a single value is
    // expected.
    EXPECT_EQ(tagValues(pages, "ToDate"), std::vector<std::string>{"31/12/2700"});
    // The weekday ticks show the alarm's days; the action ticks the criteria.
    const auto& detail = pages[0].bands[1];
    // Band 0 is the page header and band 1 the first alarm's line. Its check items are gathered in
    // layout order, Monday to Sunday, and have to match days 0 and 4 as addAlarm sets them.
    std::vector<bool> days;
    for (const auto& item : detail.items)
        if (item.kind == pages::PageItemKind::Check)
            days.push_back(item.on);
    EXPECT_EQ(days, (std::vector<bool>{true, false, false, false, true, false, false}));
}

TEST_F(PrintAlarmsTest, HeaderTicksTheChosenActions) {
    // No alarm is stored here: the header is printed even for an empty list, so pages[0] exists.
    OutstandingAlarmsCriteria criteria = everyAction(kToday, kToday);
    criteria.actions.fill(false);
    criteria.actions[4] = true; // backup
    const auto pages = printedPages(criteria);
    std::vector<std::string> ticked;
    for (const auto& item : pages[0].bands[0].items)
        if (item.kind == pages::PageItemKind::Check && item.on)
            ticked.push_back(item.text);
    EXPECT_EQ(ticked, std::vector<std::string>{"Backup"});
}

TEST_F(PrintAlarmsTest, LongListBreaksIntoPagesOfTenAlarmsEachWithItsHeader) {
    {
        // The inner block ends the transaction before the pages are read. The 25 alarms fall on
        // successive days, which gives each a place in the order that can be worked out.
        auto transaction = Access<Alarms>().transaction();
        for (int i = 0; i < 25; ++i)
            addAlarm({kToday + i});
        ASSERT_EQ(transaction.commit(), store::Status::Ok);
    }
    const auto pages = printedPages(everyAction(kToday, makeDate(12, 31, 2700)));
    ASSERT_EQ(pages.size(), 3u);
    const std::vector<std::size_t> details{10, 10, 5};
    for (std::size_t p = 0; p < pages.size(); ++p) {
        // The page header is a band too, so a page of ten alarms has eleven bands.
        EXPECT_EQ(pages[p].bands.size(), details[p] + 1);
        EXPECT_EQ(pages[p].bands[0].kind, fw::BandKind::PageHeader);
        EXPECT_EQ(tagValues({pages[p]}, "ReportPageNumber"), std::vector<std::string>{std::to_string(p + 1)});
        EXPECT_EQ(pages[p].size.width, 11000) << "landscape";
    }
    // The second page starts with the alarm at i = 10, and 14 June plus 10 days is 24 June.
    EXPECT_EQ(tagValues({pages[1]}, "ALM:NextZozodDate").front(), "24/06/2023");
}

TEST_F(PrintAlarmsTest, SavesAPdfAReaderAcceptsWithEveryCharacterOfTheNote) {
    addAlarm({kToday, 8, 0, 0, kAwkwardNote});
    // Due the day before the range starts, so its note must not turn up anywhere in the text.
    addAlarm({kToday - 1, 8, 0, 0, "Yesterday's"});
    auto preview = runToPreview(everyAction(kToday, makeDate(12, 31, 2700)));
    const auto pdf = outputFolder.file("alarms.pdf");
    saveAs(preview, 3, pdf);
    // An exit code of 0 means that qpdf found neither errors nor warnings in the file.
    const auto check = runTool("qpdf --check " + quoted(pdf.string()));
    EXPECT_EQ(check.exitCode, 0) << check.output;
    const auto text = runTool("pdftotext -layout " + quoted(pdf.string()) + " -").output;
    // The search moves forward only, so the texts must appear in this order, and one that is
    // listed twice must be there twice. The date 14/06/2023 is expected three times: as the
    // range's start, as the report date and as the alarm's date.
    std::size_t at = 0;
    for (const std::string expected : {"Dalmo Zozod Outstanding Alarms Report",
                                       "From",
                                       "14/06/2023",
                                       "To",
                                       "31/12/2700",
                                       "Page:",
                                       "1",
                                       "Selected Zozod Actions",
                                       "Report Date:",
                                       "14/06/2023",
                                       "Report Time:",
                                       "17:05",
                                       "Next Zozod Date/Time",
                                       "Zozod No",
                                       "Action / Recurrence",
                                       "Note",
                                       "Mon",
                                       "Tue",
                                       "Wed",
                                       "Thu",
                                       "Fri",
                                       "Sat",
                                       "Sun",
                                       "14/06/2023",
                                       "8:00AM",
                                       "Pop Up Note",
                                       "Bring <cake> & \"wine\" f\xC3\xBCr Gro\xC3\x9F"
                                       "e \xE2\x82\xAC",
                                       "Every Day"}) {
        // A miss has to stop the test here, because adding a length to npos would wrap round and
        // give the next search a meaningless start.
        const std::size_t found = text.find(expected, at);
        ASSERT_NE(found, std::string::npos) << expected << "\n" << text;
        at = found + expected.size();
    }
    EXPECT_EQ(text.find("Yesterday's"), std::string::npos);
    // The tool pads its labels to a fixed width, so the spaces in the expected lines count.
    const auto info = runTool("pdfinfo " + quoted(pdf.string())).output;
    for (const std::string line : {"Subject:         PrintAlarmsReport", "Creator:         belltide",
                                   "Producer:        PrintAlarmsReport"})
        EXPECT_NE(info.find(line), std::string::npos) << info;
    // The report's thread stays alive while the preview is open, so the preview is closed before
    // the wait.
    preview.press("?EXIT");
    EXPECT_TRUE(driver.waitEnded(reportThread));
}

TEST_F(PrintAlarmsTest, XmlHtmlAndTextOutputsCarryTheNote) {
    addAlarm({kToday, 8, 0, 0, kAwkwardNote});
    auto preview = runToPreview(everyAction(kToday, makeDate(12, 31, 2700)));
    saveAs(preview, 1, outputFolder.file("alarms.xml"));
    saveAs(preview, 2, outputFolder.file("alarms.txt"));
    saveAs(preview, 4, outputFolder.file("alarms.html"));
    const auto xml = outputFolder.file("alarms.xml").string();
    EXPECT_EQ(runTool("xmllint --noout " + quoted(xml)).exitCode, 0);
    // The tag holds a colon, which XPath would take for a namespace prefix; comparing name()
    // avoids that. The tool turns entities back into characters and ends its output with a
    // newline, so the note is expected plain with "\n" after it.
    EXPECT_EQ(runTool("xmllint --xpath \"string(//Detail[1]/*[name()='ALM:Note'])\" " + quoted(xml)).output,
              kAwkwardNote + "\n");
    EXPECT_EQ(runTool("xmllint --xpath \"string(//PageHeader/String1)\" " + quoted(xml)).output,
              "Dalmo Zozod Outstanding Alarms Report\n");
    const auto html = outputFolder.file("alarms_Files/Page_1.html");
    // HTML pages go into a folder named after the chosen file, one file a page, so the page is
    // looked for there and not under the name that was given.
    ASSERT_TRUE(std::filesystem::exists(html));
    EXPECT_EQ(runTool("xmllint --html --noout " + quoted(html.string())).exitCode, 0);
    EXPECT_NE(outputFolder.read("alarms_Files/Page_1.html").find("Bring &lt;cake&gt; &amp;"),
              std::string::npos);
    EXPECT_NE(outputFolder.read("alarms.txt").find(kAwkwardNote), std::string::npos);
}

TEST_F(PrintAlarmsTest, CriteriaWindowOffersEveryActionFromTodayAndRunsTheReportOnItsThread) {
    // Action 5 is the one the speak-message box governs; the alarm with action 2 stays ticked and
    // has to survive.
    addAlarm({kToday, 8, 5});
    addAlarm({kToday, 9, 2});
    auto criteria = driver.launch(PrintAlarms);
    EXPECT_EQ(criteria.caption(), "Print Alarms");
    EXPECT_TRUE(criteria.checked("?SPEAKMESSAGE"));
    EXPECT_EQ(criteria.value("?FROMDATE"), "14/06/2023");
    EXPECT_EQ(criteria.value("?TODATE"), "31/12/2700");
    criteria.check("?SPEAKMESSAGE", false);
    criteria.press("?OKBUTTON");
    // The tick limit keeps a report that never reaches its preview from hanging the test.
    for (int tick = 0; tick < 10 && !driver.isOpen("Report Preview"); ++tick)
        driver.advanceTime(10);
    auto preview = driver.window("Report Preview");
    const auto page = pages::decodePreview(preview.value("?PAGE"))->page;
    // Two bands are the header and the one alarm left.
    ASSERT_EQ(page.bands.size(), 2u) << "the speak-message alarm is left out";
    // The report runs on the criteria window's own thread, so that window closes only after the
    // preview has been left.
    EXPECT_EQ(preview.thread(), criteria.thread());
    preview.press("?EXIT");
    EXPECT_TRUE(criteria.waitClosed());
}

TEST_F(PrintAlarmsTest, CriteriaWindowClosesAtOnceWhileAPasswordGuardsAndNobodyLoggedIn) {
    // Writes to the folder that SetUp made the data folder, which is where the program looks for
    // its settings.
    const SettingsFile file(folder.path());
    ASSERT_TRUE(file.write(AdminPreferences::FgNeedPasswordForAccess, "1"));
    ASSERT_TRUE(file.write(AdminPreferences::AccessPassword, "Secret"));
    lockGlobals()->LoggedIn = 0;
    // Queued before the start because the message comes up while the procedure runs, with no
    // window for the test to act on. The thread then has to end by itself, and the dialog list
    // shows that the user was told something.
    driver.answerNext(rt::Button::Ok);
    const auto thread = driver.start(PrintAlarms);
    EXPECT_TRUE(driver.waitEnded(thread));
    EXPECT_FALSE(driver.isOpen("Report Preview"));
    ASSERT_FALSE(driver.dialogs().empty());
}

} // namespace
