#include "reports/ToDoReportLayout.h"

namespace {

const fw::ReportFont kArial9{"Arial", 9};
const fw::ReportFont kArial9Bold{"Arial", 9, true};

fw::ReportDefinition makeLayout() {
    using namespace fw;
    ReportDefinition layout;
    layout.title = "Dalmo Zozod To Do List Report";
    layout.orientation = Orientation::Portrait;
    layout.defaultFont = {"Arial", 10};
    layout.header.area = {200, 200, 7500, 0};
    layout.header.controls = {
        reportPageNumber("?REPORTPAGENUMBER", "@N3").at(7063, 10).tag("ReportPageNumber"),
        reportText("?STRING7", "Dalmo Zozod To Do List Report")
            .at(2865, 10, 2250, 208)
            .font({"Arial", 10, true})
            .tag("String7"),
        reportText("?STRING6", "Page").at(6677, 21).tag("String6"),
        reportText("?REPORTDATEPROMPT", "Printed:").at(31, 42).font(kArial9).tag("ReportDatePrompt"),
        reportDateStamp("?REPORTDATESTAMP", "@D17").at(531, 42).font(kArial9).tag("ReportDateStamp"),
        reportTimeStamp("?REPORTTIMESTAMP", "@T7").at(531, 208).font(kArial9).tag("ReportTimeStamp"),
        reportField("?FROMDATE", "@d17B").at(3333, 219).font(kArial9).tag("FromDate"),
        reportField("?TODATE", "@d17B").at(4271, 219).font(kArial9).tag("ToDate"),
        reportBox("?BOX1").at(73, 458, 7208, 313),
        reportText("?STRING20", "From").at(2990, 219).font(kArial9).tag("String20"),
        reportText("?STRING20:2", "To").at(4063, 219).font(kArial9).tag("String20:2"),
        reportText("?STRING8", "Due Date & Time").at(156, 521).font(kArial9Bold).tag("String8"),
        reportText("?STRING8:2", "Priority").at(1396, 521, 500, 198).font(kArial9Bold).tag("String8:2"),
        reportText("?STRING8:3", "Category").at(2760, 521).font(kArial9Bold).tag("String8:3"),
        reportText("?STRING8:4", "Note").at(4281, 521).font(kArial9Bold).tag("String8:4"),
        reportText("?STRING8:5", "%Complete").at(1927, 521, 719, 198).font(kArial9Bold).tag("String8:5"),
    };
    // The header's box is its lowest control: from the band's top at 200 it ends at 200 + 458 +
    // 313 = 971, which leaves it clear of the details starting at 1100. A taller header needs this
    // top moved down too.
    layout.detailArea = {200, 1100, 7500, 7688};
    // The only detail band, hence index 0 in PrintToDoItem. Its fields are placed apart from their
    // headings, so moving a column means changing both: Note stands at 4271 here and at 4281 in
    // the header.
    layout.details = {{
        .name = "Detail",
        .controls =
            {
                reportField("?TOM:DATEDUE", "@d17").at(73, 52).tag("TOM:DateDue"),
                reportField("?TOM:TIMEDUE", "@t7").at(865, 52).tag("TOM:TimeDue"),
                reportField("?TOM:CATEGORY", "@s20").at(2729, 52).tag("TOM:Category"),
                reportField("?TOM:PERCENTAGECOMPLETE", "@N4~%~B").at(1969, 52).tag("TOM:PercentageComplete"),
                reportField("?TOM:NOTE", "").at(4271, 52, 2927, 552).wrapped().tag("TOM:Note"),
                reportField("?TOM:PRIORITY", "@s1").at(1563, 52).tag("TOM:Priority"),
            },
    }};
    return layout;
}

} // namespace

const fw::ReportDefinition& ToDoReportLayout() {
    // Built on the first call and kept until the program ends, so the pointer a report puts in its
    // ReportFrameSettings stays valid through the whole run.
    static const fw::ReportDefinition layout = makeLayout();
    return layout;
}

fw::DocumentInfo ToDoReportPdfInfo() {
    // The title is left out because previewReport sets the common one.
    return {.subject = "PrintToDoListReport", .creator = "dalmoalarm", .producer = "PrintToDoListReport"};
}

fw::BandValues ToDoReportHeader(core::DayNumber from, core::DayNumber to) {
    // The dates go in as day numbers; the pictures of the two header fields turn them into text.
    return fw::BandValues().set("?FROMDATE", from).set("?TODATE", to);
}

fw::BandValues ToDoReportDetail(const ToDoItems& item) {
    fw::BandValues values;
    // Date, time and percentage stay numbers for the pictures to format, while the text fields are
    // passed through str().
    values.set("?TOM:DATEDUE", item.DateDue)
        .set("?TOM:TIMEDUE", item.TimeDue)
        .set("?TOM:CATEGORY", item.Category.str())
        .set("?TOM:PERCENTAGECOMPLETE", item.PercentageComplete)
        .set("?TOM:NOTE", item.Note.str())
        .set("?TOM:PRIORITY", item.Priority.str());
    return values;
}

void PrintToDoItem(fw::Report& report, const ToDoItems& item, core::DayNumber from, core::DayNumber to) {
    // With from 100 and to 102, items due on 100, 101 and 102 print and one due on 103 does not. A
    // from date later than the to date prints nothing.
    if (from <= item.DateDue && item.DateDue <= to)
        report.print(0, ToDoReportDetail(item));
}
