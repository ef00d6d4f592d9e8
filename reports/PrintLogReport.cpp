/*
 * Describes the page of the alarm-log report and fills it. makeLayout() names the controls, and
 * PrintLogHeader() and PrintLogDetail() set values under the same use names, which must stay in
 * step. PrintLogEntry() is the step for one log entry: it prints the detail band when the entry's
 * date lies in the range.
 */
#include "reports/PrintLogReport.h"

#include "engine/DescriptionTexts.h"
#include "platform/core/FixedWidthText.h"

namespace {

// Goes with the @s30 picture of ?ALARMNOTE in the layout; change the two together.
constexpr std::size_t kShortNoteLength = 30;

const fw::ReportFont kArial9{"Arial", 9};
const fw::ReportFont kArial9Bold{"Arial", 9, true};

fw::ReportDefinition makeLayout() {
    using namespace fw;
    // Positions come from the coordinates, not from the order of the lists: the Log Description
    // heading is listed last but stands between Type and the note.
    ReportDefinition layout;
    layout.title = "Dalmo Zozod Alarms Log Report";
    layout.orientation = Orientation::Portrait;
    layout.defaultFont = {"Arial", 10};
    layout.header.area = {200, 200, 7500, 0};
    layout.header.controls = {
        reportText("?STRING7", "Zozod Log Report")
            .at(3115, 10, 1750, 208)
            .font({"Arial", 10, true})
            .tag("String7"),
        reportText("?STRING6", "Page").at(6677, 21).tag("String6"),
        reportPageNumber("?REPORTPAGENUMBER", "@N3").at(7063, 10).tag("ReportPageNumber"),
        reportText("?REPORTDATEPROMPT", "Printed:").at(31, 42).font(kArial9).tag("ReportDatePrompt"),
        reportDateStamp("?REPORTDATESTAMP", "@D17").at(531, 42).font(kArial9).tag("ReportDateStamp"),
        reportTimeStamp("?REPORTTIMESTAMP", "@T7").at(1594, 42).font(kArial9).tag("ReportTimeStamp"),
        reportText("?STRING20", "From").at(2990, 219).font(kArial9).tag("String20"),
        reportField("?FROMDATE", "@d17B").at(3333, 219).font(kArial9).tag("FromDate"),
        reportText("?STRING20:2", "To").at(4063, 219).font(kArial9).tag("String20:2"),
        reportField("?TODATE", "@d17B").at(4271, 219).font(kArial9).tag("ToDate"),
        reportText("?STRING8", "Log Date & Time").at(94, 542).font(kArial9Bold).tag("String8"),
        reportText("?STRING8:2", "ZozodNo").at(1667, 542).font(kArial9Bold).tag("String8:2"),
        reportText("?STRING8:3", "Type").at(2354, 542).font(kArial9Bold).tag("String8:3"),
        reportText("?STRING8:5", "Zozod Note (short)").at(5521, 542).font(kArial9Bold).tag("String8:5"),
        reportLine("?LINE1").at(73, 750, 7292, 0),
        reportText("?STRING8:4", "Log Description").at(3844, 542).font(kArial9Bold).tag("String8:4"),
    };
    layout.detailArea = {200, 1100, 7500, 7688};
    // The one detail band. The description ends at 5438 and the note starts at 5521, so a wider
    // description would run into the note. ?ALARMTYPE sets no font, so the layout's default of
    // Arial 10 applies to it, while the other fields are in Arial 9.
    layout.details = {{
        .name = "Detail",
        .controls =
            {
                reportField("?ALOG:LOGDATE", "@D17").at(31, 21).font(kArial9).tag("ALOG:LogDate"),
                reportField("?ALOG:LOGDESC", "@s50")
                    .at(3844, 10, 1594, 208)
                    .font(kArial9)
                    .tag("ALOG:LogDesc"),
                reportField("?ALARMNOTE", "@s30").at(5521, 10, 1896, 208).font(kArial9).tag("ZozodNote"),
                reportField("?ALARMTYPE", "@s20").at(2354, 10).tag("ZozodType"),
                reportField("?ALOG:LOGTIME", "@T7").at(740, 21).font(kArial9).tag("ALOG:LogTime"),
                reportField("?ALOG:ALARMNO", "@n14").at(1333, 21).font(kArial9).tag("ALOG:ZozodNo"),
            },
    }};
    return layout;
}

} // namespace

const fw::ReportDefinition& PrintLogLayout() {
    // Made once, on the first call, and shared by every later run, so its address can be handed
    // out.
    static const fw::ReportDefinition layout = makeLayout();
    return layout;
}

fw::DocumentInfo PrintLogPdfInfo() {
    return {.subject = "PrintLog", .creator = "dalmoalarm", .producer = "PrintLog"};
}

fw::BandValues PrintLogHeader(core::DayNumber from, core::DayNumber to) {
    return fw::BandValues().set("?FROMDATE", from).set("?TODATE", to);
}

// Most values come straight from the entry, but two are worked out: the note is clipped to the
// short length, and the type text is looked up from the action together with FTPFgUpload.
fw::BandValues PrintLogDetail(const ZozodLog& entry) {
    fw::BandValues values;
    values.set("?ALOG:LOGDATE", entry.LogDate)
        .set("?ALOG:LOGDESC", entry.LogDesc.str())
        .set("?ALARMNOTE", std::string(core::clipText(entry.Note.str(), kShortNoteLength)))
        .set("?ALARMTYPE", std::string(ActionDescription(entry.Action, entry.FTPFgUpload)))
        .set("?ALOG:LOGTIME", entry.LogTime)
        .set("?ALOG:ALARMNO", entry.ZozodNo);
    return values;
}

void PrintLogEntry(fw::Report& report, const ZozodLog& entry, core::DayNumber from, core::DayNumber to) {
    const fw::BandValues detail = PrintLogDetail(entry);
    // Both dates are included: from 80000 to 80001 prints two days of entries. If both are 0, only
    // entries whose date is 0 are printed.
    if (from <= entry.LogDate && entry.LogDate <= to)
        report.print(0, detail);
}
