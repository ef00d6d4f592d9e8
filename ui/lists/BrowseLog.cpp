#include "ui/lists/BrowseLog.h"

#include "data/Dictionary.h"
#include "data/ZozodLog.h"
#include "platform/framework/BrowseList.h"
#include "reports/PrintLogWindow.h"
#include "settings/GreenBar.h"
#include "ui/lists/ClearLog.h"
#include "ui/lists/DisplayLogEntry.h"
#include "ui/lists/ListTips.h"

namespace {

constexpr const char* kList = "?BROWSE:1";
constexpr const char* kListStatusText = "Browsing Records";

const rt::WindowSpec kWindow{
    .procedure = "BrowseLog",
    .caption = "Browse the ZozodLog File",
    .statusZones = {-1},
    .flags = {.resizable = true},
    .controls = {
        rt::list(kList).tip(kSortableListTip),
        rt::button("?SELECT:2", "&Select"),
        rt::button("?QUERY", "&Query").disabled(),
        rt::button("?PRINTBUTTON", "Print"),
        rt::button("?BUTTON4", "Clear Log"),
        rt::button("?DISPLAYLOGENTRYBUTTON", "Display Log Entry"),
        rt::button("?EXPORTBUTTON", "Export").disabled(),
        rt::sheet("?CURRENTTAB", {rt::tab("?TAB:2", "By Log Date/ Time", {}),
                                  rt::tab("?TAB:3", "By ZozodNo / Log Date/Time", {})}),
        rt::button("?CLOSE", "Close"),
    }};

rt::Column column(std::string heading, int width, rt::Align align,
                  rt::Align headingAlign = rt::Align::Centre) {
    return {.heading = std::move(heading),
            .width = width,
            .align = align,
            .indent = 2,
            .headingAlign = headingAlign};
}

std::vector<fw::BrowseColumn<ZozodLog>> logColumns() {
    using rt::Align;
    return {
        fw::browseColumn("ALOG:LogDate", &ZozodLog::LogDate, "@D17", column("Log Date", 47, Align::Right)),
        fw::browseColumn("ALOG:LogTime", &ZozodLog::LogTime, "@t3", column("Log Time", 39, Align::Left)),
        fw::browseColumn("ALOG:LogDesc", &ZozodLog::LogDesc, "@s50", column("Log Desc", 68, Align::Left)),
        fw::browseColumn("ALOG:ZozodNo", &ZozodLog::ZozodNo, "@n14", column("Zozod No", 51, Align::Right)),
        fw::browseColumn("ALOG:ActionDesc", &ZozodLog::ActionDesc, "@s20",
                         column("Zozod Type", 58, Align::Left)),
        fw::browseColumn("ALOG:Note", &ZozodLog::Note, "@s200", column("Note", 87, Align::Left, Align::Left)),
        fw::browseColumn("ALOG:RecurrenceDesc", &ZozodLog::RecurrenceDesc, "@s20",
                         column("Recurrence", 80, Align::Left)),
        fw::browseColumn("ALOG:Parameters", &ZozodLog::Parameters, "@s100",
                         column("Program / Email Subject", 100, Align::Left, Align::Left)),
        fw::browseColumn("ALOG:WorkDirectory", &ZozodLog::WorkDirectory, "@s100",
                         column("Working Directory / Email Address", 100, Align::Left, Align::Left)),
    };
}

class BrowseLogWindow final : public fw::WindowManager {
public:
    BrowseLogWindow() {
        browse_.addSortOrder(ZozodLog::KEYLogDateLogTime);
        browse_.addSortOrder(ZozodLog::KEYTaskNoLogDateLogTime);
        browse_.setGreenBar(ListGreenBar());
        addItem(browse_);
    }

private:
    const rt::WindowSpec& spec() const override { return kWindow; }

    void init() override {
        WindowManager::init();
        (void)Relate<ZozodLog>().open();
        window().setStatusText(1, kListStatusText);
        window().select(kList);
    }

    void kill() override {
        Relate<ZozodLog>().close();
        WindowManager::kill();
    }

    void takeAccepted(const rt::Event& event) override {
        if (event.useName == "?PRINTBUTTON") {
            (void)browse_.loadHighlighted();
            PrintLogWindow();
            browse_.refresh();
        } else if (event.useName == "?DISPLAYLOGENTRYBUTTON") {
            if (browse_.loadHighlighted())
                DisplayLogEntry();
            browse_.refresh();
        } else if (event.useName == "?BUTTON4") {
            (void)ClearLog();
            browse_.reset(); // what the log holds now, emptied or not
        }
    }

    fw::BrowseList<ZozodLog> browse_{*this, Access<ZozodLog>(), logColumns()};
};

} // namespace

void BrowseLog() {
    BrowseLogWindow().run();
}
