/*
 * Describes the page of the outstanding-alarms report, supplies its values and runs it.
 * makeLayout() gives each control a use name, and PrintAlarmsHeader() and PrintAlarmsDetail() set
 * values under those same names, so a name must change in both places. PrintAlarmsReport() ties
 * them together: it sets the header values once from the criteria, then passes each alarm it is
 * given through IsOutstandingAlarmPrinted() and prints a detail band for those that pass.
 */
#include "reports/PrintAlarmsReport.h"

#include "data/Dictionary.h"
#include "reports/ReportFrame.h"

#include <string>

namespace {

const fw::ReportFont kArial9Bold{"Arial", 9, true};
// Width and height of a weekday tick. The closest two columns, at 8802 and 9083, are 281 apart, so
// neighbouring boxes do not touch.
constexpr int kWeekdayBox = 208;

// All column headings share one y, 1021, which puts them inside ?BOX1, whose span is 958 to 1229;
// only x differs.
fw::ReportControl heading(std::string useName, std::string text, int x, std::string tag) {
    return fw::reportText(std::move(useName), std::move(text))
        .at(x, 1021)
        .font(kArial9Bold)
        .tag(std::move(tag));
}

// Both the layout and PrintAlarmsHeader() get the name here, so the exception for action 4 cannot
// differ between them: action 3 gives ?A3, action 4 gives ?A4:2.
std::string actionTickName(int action) {
    // The backup tick is named apart from the others on the page.
    return action == 4 ? "?A4:2" : "?A" + std::to_string(action);
}

fw::ReportControl actionTick(int action, std::string caption, int x, int y) {
    return fw::reportCheck(actionTickName(action), std::move(caption)).at(x, y);
}

// Days count from 1 to 7 in the name, while the alarm's DaysOfWeek is indexed from 0.
std::string weekdayTickName(int day) {
    return "?ALM:DAYSOFWEEK_" + std::to_string(day);
}

fw::ReportDefinition makeLayout() {
    using namespace fw;
    // Controls are placed by their coordinates, so their order in the lists need not follow the
    // page: the Tue heading comes last yet stands between Mon and Wed.
    ReportDefinition layout;
    layout.title = "Dalmo Zozod Outstanding Alarms Report";
    layout.orientation = Orientation::Landscape;
    layout.defaultFont = {"Arial", 10};
    layout.header.area = {1000, 1000, 9500, 0};
    layout.header.controls = {
        // 2719 wide would cut the title's last letter: it measures 2724 in Helvetica Bold.
        reportText("?STRING1", "Dalmo Zozod Outstanding Alarms Report")
            .at(115, 52, 2760, 208)
            .font({"Arial", 10, true})
            .tag("String1"),
        reportField("?TODATE", "@D17B").at(4417, 52).tag("ToDate"),
        reportText("?STRING24", "From").at(3021, 52).tag("String24"),
        reportField("?FROMDATE", "@D17B").at(3385, 52).tag("FromDate"),
        reportText("?STRING24:2", "To").at(4188, 52).tag("String24:2"),
        reportText("?REPORTPAGEPROMPT", "Page:").at(7708, 10).tag("ReportPagePrompt"),
        reportPageNumber("?REPORTPAGENUMBER", "@N3").at(8177, 10).tag("ReportPageNumber"),
        reportText("?REPORTDATEPROMPT", "Report Date:").at(7302, 240).tag("ReportDatePrompt"),
        reportDateStamp("?REPORTDATESTAMP", "@D17").at(8177, 240).tag("ReportDateStamp"),
        reportText("?REPORTTIMEPROMPT", "Report Time:").at(7292, 448).tag("ReportTimePrompt"),
        reportTimeStamp("?REPORTTIMESTAMP", "@T7").at(8177, 448).tag("ReportTimeStamp"),
        reportGroupBox("?GROUP1", "Selected Zozod Actions").at(94, 281, 6958, 635),
        actionTick(0, "Pop Up Note", 385, 479),
        actionTick(2, "Sound", 1552, 479),
        actionTick(4, "Backup", 2458, 479),
        actionTick(6, "Speak Time", 3979, 479),
        actionTick(8, "Shutdown", 5094, 479),
        actionTick(1, "Program", 385, 677),
        actionTick(3, "Email", 1552, 677),
        actionTick(5, "Speak Message", 2458, 677),
        actionTick(7, "FTP", 3979, 677),
        actionTick(9, "Restart", 5094, 677),
        actionTick(10, "Log Off", 6219, 677),
        reportBox("?BOX1").at(52, 958, 9323, 271),
        heading("?STRING6", "Next Zozod Date/Time", 167, "String6"),
        heading("?STRING6:2", "Zozod No", 1969, "String6:2"),
        heading("?STRING6:3", "Action / Recurrence", 2771, "String6:3"),
        heading("?STRING6:4", "Note", 4448, "String6:4"),
        heading("?STRING6:5", "Mon", 7198, "String6:5"),
        heading("?STRING6:7", "Wed", 7823, "String6:7"),
        heading("?STRING6:8", "Thu", 8135, "String6:8"),
        heading("?STRING6:9", "Fri", 8448, "String6:9"),
        heading("?STRING6:10", "Sat", 8760, "String6:10"),
        heading("?STRING6:11", "Sun", 9042, "String6:11"),
        heading("?STRING6:6", "Tue", 7510, "String6:6"),
    };
    layout.detailArea = {1000, 2200, 9500, 6000};
    ReportBand detail{.name = "Detail"};
    // The note is the one wrapped field. It runs from 4208 to 7218 and so ends just short of the
    // first weekday tick at 7240. The recurrence goes under the action, at the same x.
    detail.controls = {
        reportField("?ALM:NEXTALARMDATE", "@D17").at(31, 73).tag("ALM:NextZozodDate"),
        reportField("?ALM:ATTIME", "@t3").at(823, 73).tag("ALM:AtTime"),
        reportField("?ALM:ALARMNO", "@n14").at(1469, 73).tag("ALM:ZozodNo"),
        reportField("?ALM:ACTIONDESC", "@s20").at(2656, 73).tag("ALM:ActionDesc"),
        reportField("?ALM:NOTE", "").at(4208, 73, 3010, 500).wrapped().tag("ALM:Note"),
        reportField("?ALM:RECURRENCEDESC", "@s20").at(2656, 323).tag("ALM:RecurrenceDesc"),
    };
    // One x for each day, about 42 right of its heading: day 1 at 7240 belongs to Mon at 7198, and
    // day 7 at 9083 to Sun at 9042. Moving a heading means moving its entry here.
    const int weekdayX[] = {7240, 7552, 7865, 8177, 8490, 8802, 9083};
    for (int day = 1; day <= 7; ++day)
        detail.controls.push_back(
            reportCheck(weekdayTickName(day), "").at(weekdayX[day - 1], 42, kWeekdayBox, kWeekdayBox));
    // The single detail band, which is the one meant by the 0 in report.print().
    layout.details = {detail};
    return layout;
}

} // namespace

const fw::ReportDefinition& PrintAlarmsLayout() {
    // Built on the first call and kept until the program ends, so the pointer handed to a report
    // run stays valid. Threads that arrive together wait for one initialisation.
    static const fw::ReportDefinition layout = makeLayout();
    return layout;
}

fw::DocumentInfo PrintAlarmsPdfInfo() {
    return {.subject = "PrintAlarmsReport", .creator = "belltide", .producer = "PrintAlarmsReport"};
}

fw::BandValues PrintAlarmsHeader(const OutstandingAlarmsCriteria& criteria) {
    fw::BandValues values;
    values.set("?FROMDATE", criteria.from).set("?TODATE", criteria.to);
    // Covers actions 0 to 10, the same eleven ticks the layout draws; a tick's value is the text 1
    // or 0.
    for (int action = 0; action < kTickedActions; ++action)
        values.set(actionTickName(action), std::string(criteria.actions[action] ? "1" : "0"));
    return values;
}

fw::BandValues PrintAlarmsDetail(const Alarms& alarm) {
    fw::BandValues values;
    values.set("?ALM:NEXTALARMDATE", alarm.NextZozodDate)
        .set("?ALM:ATTIME", alarm.AtTime)
        .set("?ALM:ALARMNO", alarm.ZozodNo)
        .set("?ALM:ACTIONDESC", alarm.ActionDesc.str())
        .set("?ALM:NOTE", alarm.Note.str())
        .set("?ALM:RECURRENCEDESC", alarm.RecurrenceDesc.str());
    // Only a stored value of exactly 1 shows as ticked. DaysOfWeek[0] goes to day 1, the Mon
    // column.
    for (int day = 1; day <= 7; ++day)
        values.set(weekdayTickName(day),
                   std::string(static_cast<int>(alarm.DaysOfWeek[day - 1]) == 1 ? "1" : "0"));
    return values;
}

bool IsOutstandingAlarmPrinted(const Alarms& alarm, const OutstandingAlarmsCriteria& criteria) {
    // The comparison must come first: for action 11 or 12 it settles the result, and actions,
    // which ends at index 10, is not read.
    const bool ticked = alarm.Action >= kTickedActions || criteria.actions[alarm.Action];
    // Both ends count, so a range from 80000 to 80000 prints the alarms of that one day, and a
    // from date later than the to date prints none.
    return ticked && criteria.from <= alarm.NextZozodDate && alarm.NextZozodDate <= criteria.to &&
           alarm.FgDone == 0;
}

void PrintAlarmsReport(const OutstandingAlarmsCriteria& criteria) {
    // The record behind the range below, with FgDone as the one field set here.
    // IsOutstandingAlarmPrinted() tests FgDone again, so what is printed does not rest on the
    // range alone.
    Alarms notDone;
    notDone.FgDone = 0;
    // The callback holds the criteria by reference, so it must not be called after this function
    // returns.
    runReport<Alarms>(
        {.procedure = "PrintAlarmsReport", .layout = &PrintAlarmsLayout(), .pdf = PrintAlarmsPdfInfo()},
        Access<Alarms>(), Alarms::KEYNextZozodDateTime,
        [&criteria](fw::Report& report, const Alarms& alarm) {
            if (IsOutstandingAlarmPrinted(alarm, criteria))
                report.print(0, PrintAlarmsDetail(alarm));
        },
        [](const Alarms& alarm) { return static_cast<double>(alarm.NextZozodDate); },
        PrintAlarmsHeader(criteria), ReportRange<Alarms>{1, notDone});
}
