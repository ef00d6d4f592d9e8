/*
 * Shows the backup lines of one alarm and lets the user add files and folders to include or
 * exclude. The alarm's number arrives as text, is looked up and then fixes the list's range, so
 * lines of other alarms stay out. Files and folders picked in a dialog go through addLine(), which
 * stores them directly, while the Wildcards, Change and Delete buttons work through the browse and
 * the UpdateBackup form. The tabs change only the filter on the line type, not the range or the
 * order.
 */
#include "ui/alarms/BrowseBackupParameters.h"

#include "data/Alarms.h"
#include "data/Backup.h"
#include "data/Dictionary.h"
#include "platform/framework/BrowseList.h"
#include "platform/runtime/Dialogs.h"
#include "ui/alarms/BackupSourceChecks.h"
#include "ui/alarms/UpdateBackup.h"

#include <charconv>
#include <cstdint>

namespace {

constexpr const char* kList = "?BROWSE:1";
constexpr const char* kSheet = "?CURRENTTAB";
// These values are stored in each line's FgType, so changing them would alter the meaning of lines
// already saved.
constexpr int kInclude = 0;
constexpr int kExclude = 1;

const rt::WindowSpec kWindow{.procedure = "BrowseBackupParameters",
                             .caption = "Set Backup Parameters",
                             .statusZones = {-1},
                             .flags = {.resizable = true},
                             .controls = {
                                 rt::list(kList),
                                 rt::button("?INCLUDEFILES", "&Include Files"),
                                 rt::button("?INCLUDEFOLDER", "Include &Folder"),
                                 rt::button("?EXCLUDEFILES", "&Exclude Files"),
                                 rt::button("?EXCLUDEFOLDER", "Exclude F&older"),
                                 rt::button("?INSERT:2", "&Wildcards Etc"),
                                 rt::button("?CHANGE:2", "&Change"),
                                 rt::button("?DELETE:2", "&Delete"),
                                 rt::sheet(kSheet, {rt::tab("?SOURCEFILETAB", "All Files", {}),
                                                    rt::tab("?TAB2", "Include Files Only", {}),
                                                    rt::tab("?TAB3", "Exclude Files Only", {})}),
                                 rt::button("?CLOSE", "E&xit"),
                             }};

// The Type column is no stored field: its text is worked out from FgType for each line.
std::vector<fw::BrowseColumn<Backup>> columns() {
    return {fw::browseColumn("BAC:BackupSource", &Backup::BackupSource, "@s255",
                             {.heading = "Source", .width = 255, .align = rt::Align::Left, .indent = 2}),
            fw::BrowseColumn<Backup>{
                "TypeStr",
                "@s10",
                {.heading = "Type", .width = 14, .align = rt::Align::Left, .indent = 4, .headingIndent = 2},
                [](const Backup& line) {
                    return store::Value(std::string(line.FgType == kInclude ? "Include" : "Exclude"));
                }}};
}

// Text that does not start with a number leaves 0, as does one too large for 32 bits; "42" and
// "42abc" both give 42. A leading blank also gives 0, because from_chars skips none.
std::int32_t alarmNumberOf(const std::string& text) {
    std::int32_t number = 0;
    std::from_chars(text.data(), text.data() + text.size(), number);
    return number;
}

// The tabs narrow the list to one type of line; every tab reads in the same order.
class TypeFilter final : public fw::WindowItem {
public:
    explicit TypeFilter(fw::BrowseList<Backup>& browse) : browse_(browse) {}

    // The pointer is null until this runs, so takeEvent() must not see a sheet event before it.
    void init(rt::Window& window) override { window_ = &window; }

    bool takeEvent(const rt::Event& event) override {
        if (event.is(rt::event::NewSelection) && event.useName == kSheet) {
            // Tabs count from 1: 2 shows the include lines, 3 the exclude lines, and any other
            // value takes the filter off. The shared name "type" makes each choice replace the one
            // before.
            const int tab = window_->selection(kSheet);
            if (tab == 2)
                browse_.setFilter("type", [](const Backup& line) { return line.FgType == kInclude; });
            else if (tab == 3)
                browse_.setFilter("type", [](const Backup& line) { return line.FgType == kExclude; });
            else
                browse_.setFilter("type", {});
        }
        return false;
    }

private:
    fw::BrowseList<Backup>& browse_;
    rt::Window* window_ = nullptr;
};

class BrowseBackupParametersWindow final : public fw::WindowManager {
public:
    explicit BrowseBackupParametersWindow(std::int32_t alarmNumber) : alarmNumber_(alarmNumber) {
        // One sort order for each of the three tabs, all on the same key, so changing tabs does
        // not reorder the lines.
        for (int tab = 0; tab < 3; ++tab)
            browse_.addSortOrder(Backup::KEYZozodNoSourceType);
        Backup range;
        range.ZozodNo = alarmNumber;
        // Only the first field of the key, the alarm's number, is held fixed; source and type are
        // free to vary within it.
        browse_.setRange(1, range);
        // The number is captured by value, so the form is given this alarm for each request.
        browse_.setForm([alarmNumber](fw::Request request) { return UpdateBackup(request, alarmNumber); });
        addItem(filter_);
        addItem(browse_);
    }

private:
    const rt::WindowSpec& spec() const override { return kWindow; }

    void init() override {
        WindowManager::init();
        window().setStatusText(1, "Browsing Records");
        window().select(kList);
    }

    // Only the four dialog buttons are handled here; insert, change and delete are wired to the
    // browse where browse_ is built.
    void takeAccepted(const rt::Event& event) override {
        if (event.useName == "?INCLUDEFILES")
            addFiles("Select Files To Include", kInclude);
        else if (event.useName == "?EXCLUDEFILES")
            addFiles("Select Files To Exclude", kExclude);
        else if (event.useName == "?INCLUDEFOLDER")
            addFolder("Select Folder", kInclude);
        else if (event.useName == "?EXCLUDEFOLDER")
            addFolder("Select Folder To Exclude", kExclude);
    }

    void addFiles(const std::string& title, int type) {
        const auto files = rt::openFiles(
            {.kind = rt::FileDialogKind::OpenMany, .title = title, .filters = {{"All Files", "*"}}});
        // Each file is added by itself, so one refused name does not stop the rest. The list is
        // refreshed once, after the last of them.
        for (const std::string& file : files)
            addLine(type, file);
        browse_.refresh();
    }

    void addFolder(const std::string& title, int type) {
        const std::string folder =
            rt::chooseFolder({.kind = rt::FileDialogKind::Folder, .title = title}).value_or("");
        // A cancelled dialog was turned into an empty string above, so it ends here just like a
        // name made of blanks.
        if (trimmedSource(folder).empty())
            return;
        addLine(type, folderWildcard(trimmedSource(folder)));
        browse_.refresh();
    }

    // Equal lines are added again: the key allows duplicates. A refused insert has told the user why, and
    // so is a name too long for the line, never stored in part.
    void addLine(int type, std::string_view name) {
        // The check uses the trimmed name, the same text that is stored below, so outer blanks do
        // not count towards the length. It comes before priming, so a refused name leaves no
        // record begun.
        if (const std::string refusal = decltype(Backup::BackupSource)::refusal(trimmedSource(name));
            !refusal.empty()) {
            rt::message(refusal);
            return;
        }
        auto& lines = Access<Backup>();
        // Without a primed record there is nothing to fill in, so the line is given up.
        if (lines.primeRecord() != store::Status::Ok)
            return;
        // This number puts the line inside the range of the list; without it the new line would
        // not show up under this alarm.
        lines.record().ZozodNo = alarmNumber_;
        lines.record().FgType = type;
        lines.record().BackupSource = trimmedSource(name);
        (void)lines.insert();
    }

    std::int32_t alarmNumber_;
    fw::BrowseList<Backup> browse_{
        *this,
        Access<Backup>(),
        columns(),
        {.select = {}, .view = {}, .insert = "?INSERT:2", .change = "?CHANGE:2", .remove = "?DELETE:2"}};
    // Declared after browse_ because it keeps a reference to it.
    TypeFilter filter_{browse_};
};

// The alarm is only looked for, never read into the thread's Alarms buffer: that buffer is the alarm form's
// own record, with what the user typed and the store's note of a record added by numbering and not yet saved.
bool alarmExists(std::int32_t number) {
    // The read asks for a single field by the alarm's key and hands it to the callback instead of
    // going through the record.
    const store::FieldRead read{.key = Alarms::KeyZozodNo,
                                .fields = {"ALM:ZozodNo"},
                                .conditions = {{.field = "ALM:ZozodNo", .value = std::int64_t{number}}}};
    // Set only when the callback is given a row. An Ok status alone does not prove that the alarm
    // exists, so both are tested.
    bool found = false;
    return Access<Alarms>().readFieldValues(read, [&found](std::int64_t, const auto&) { found = true; }) ==
               store::Status::Ok &&
           found;
}

} // namespace

void BrowseBackupParameters(const std::string& alarmNumber) {
    // Text that cannot be read as a number becomes 0 here and is looked up as alarm 0.
    const std::int32_t number = alarmNumberOf(alarmNumber);
    if (!alarmExists(number))
        rt::message("Unable to find the alarm");
    BrowseBackupParametersWindow(number).run();
}
