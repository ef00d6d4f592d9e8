/*
 * Puts the log's records in a list window and opens other windows on them. The column table and
 * the window specification go to the ListWindow base, which builds the list and its sort orders;
 * this class adds the opening and closing of the log and a choice of action by the name of the
 * pressed button. The print, export and display branches share the thread's ZozodLog record
 * buffer: they load the highlighted row into it, call the procedure, and refresh the list when
 * that returns.
 */
#include "ui/lists/BrowseLog.h"

#include "data/ZozodLog.h"
#include "engine/DescriptionTexts.h"
#include "exchange/ExportLogWindow.h"
#include "reports/PrintLogWindow.h"
#include "ui/lists/ClearLog.h"
#include "ui/lists/DisplayLogEntry.h"
#include "ui/lists/ListTips.h"
#include "ui/lists/ListWindow.h"

namespace {

const rt::WindowSpec kWindow{
    .procedure = "BrowseLog",
    .caption = "Browse the ZozodLog File",
    .statusZones = {-1},
    .flags = {.resizable = true},
    .controls = {
        rt::list("?BROWSE:1").tip(kSortableListTip).status("Browsing Records"),
        rt::button("?SELECT:2", "&Select"),
        rt::button("?QUERY", "&Query"),
        rt::button("?PRINTBUTTON", "Print"),
        rt::button("?BUTTON4", "Clear Log"),
        rt::button("?DISPLAYLOGENTRYBUTTON", "Display Log Entry"),
        rt::button("?EXPORTBUTTON", "Export"),
        rt::sheet("?CURRENTTAB", {rt::tab("?TAB:2", "By Log Date/ Time", {}),
                                  rt::tab("?TAB:3", "By ZozodNo / Log Date/Time", {})}),
        rt::button("?CLOSE", "Close"),
    }};

std::vector<fw::BrowseColumn<ZozodLog>> logColumns() {
    using rt::Align;
    // Built apart from the other columns because it also needs fixedTexts, for which listColumn
    // has no parameter.
    rt::Column actionColumn = listColumn("Zozod Type", 58, Align::Left);
    actionColumn.fixedTexts = EveryActionDescription();
    return {
        fw::browseColumn("ALOG:LogDate", &ZozodLog::LogDate, "@D17B",
                         listColumn("Log Date", 47, Align::Right)),
        fw::browseColumn("ALOG:LogTime", &ZozodLog::LogTime, "@t3", listColumn("Log Time", 39, Align::Left)),
        fw::browseColumn("ALOG:LogDesc", &ZozodLog::LogDesc, "@s50", listColumn("Log Desc", 68, Align::Left)),
        fw::browseColumn("ALOG:ZozodNo", &ZozodLog::ZozodNo, "@n14",
                         listColumn("Zozod No", 51, Align::Right)),
        fw::browseColumn("ALOG:ActionDesc", &ZozodLog::ActionDesc, "@s20", actionColumn),
        fw::browseColumn("ALOG:Note", &ZozodLog::Note, "@s200",
                         listColumn("Note", 87, Align::Left, Align::Left)),
        fw::browseColumn("ALOG:RecurrenceDesc", &ZozodLog::RecurrenceDesc, "@s20",
                         listColumn("Recurrence", 80, Align::Left)),
        fw::browseColumn("ALOG:Parameters", &ZozodLog::Parameters, "@s100",
                         listColumn("Program / Email Subject", 100, Align::Left, Align::Left)),
        fw::browseColumn("ALOG:WorkDirectory", &ZozodLog::WorkDirectory, "@s100",
                         listColumn("Working Directory / Email Address", 100, Align::Left, Align::Left)),
    };
}

class BrowseLogWindow final : public ListWindow<ZozodLog> {
public:
    // Orders and tabs are matched by position: ?TAB:2 goes with KEYLogDateLogTime and ?TAB:3 with
    // KEYTaskNoLogDateLogTime, so a tab that is added or moved needs the same change in this list.
    BrowseLogWindow()
        : ListWindow({.spec = kWindow,
                      .orders = {ZozodLog::KEYLogDateLogTime, ZozodLog::KEYTaskNoLogDateLogTime},
                      .greenBar = true},
                     logColumns()) {}

private:
    // The log is opened ahead of the base init, so that it is already open when the window and its
    // list are set up.
    void init() override {
        (void)Relate<ZozodLog>().open();
        ListWindow::init();
    }

    void kill() override {
        Relate<ZozodLog>().close();
        ListWindow::kill();
    }

    void takeAccepted(const rt::Event& event) override {
        // The print window opens whether or not a row could be loaded, as the export window does
        // below; neither depends on the result.
        if (event.useName == "?PRINTBUTTON") {
            (void)browse().loadHighlighted();
            PrintLogWindow();
            browse().refresh();
        } else if (event.useName == "?DISPLAYLOGENTRYBUTTON") {
            // The view shows whatever record the buffer holds, so it opens only when the
            // highlighted row was really loaded; with no row to load, the press just refreshes the
            // list.
            if (browse().loadHighlighted())
                DisplayLogEntry();
            browse().refresh();
        } else if (event.useName == "?EXPORTBUTTON") {
            (void)browse().loadHighlighted();
            ExportLogWindow();
            browse().refresh();
        } else if (event.useName == "?BUTTON4") {
            (void)ClearLog();
            browse().reset(); // what the log holds now, emptied or not
        } else if (event.useName == "?QUERY") {
            query();
        }
    }
};

} // namespace

void BrowseLog() {
    BrowseLogWindow().run();
}
