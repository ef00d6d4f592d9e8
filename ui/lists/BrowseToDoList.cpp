#include "ui/lists/BrowseToDoList.h"

#include "data/Dictionary.h"
#include "data/ToDoCats.h"
#include "data/ToDoItems.h"
#include "platform/framework/BrowseList.h"
#include "platform/framework/ConditionListFilter.h"
#include "platform/runtime/Threads.h"
#include "platform/store/DataFolder.h"
#include "reports/PrintToDoList.h"
#include "settings/GreenBar.h"
#include "settings/SettingsFile.h"
#include "settings/SettingsKeys.h"
#include "ui/lists/ListTips.h"
#include "ui/lists/OpenRelatedFile.h"
#include "ui/lists/ToDoQuickFilters.h"
#include "ui/lists/UpdateToDoItems.h"

namespace {

constexpr const char* kList = "?BROWSE:1";
constexpr const char* kRelatedFile = "?TOM:RELATEDFILE";
constexpr const char* kFilterComplete = "?FILTERCOMPLETE";
constexpr const char* kFilterCat = "?FILTERCAT";
constexpr const char* kListStatusText = "Browsing the ToDoItems file";
constexpr const char* kFilterDragId = "FilterObj";
constexpr const char* kQueryFilter = "QBEList";
constexpr const char* kQuickFilter = "QuickFilters";
constexpr const char* kPinIcon = "Pushpin.ico";
constexpr const char* kBlankIcon = "Blank.ico";
constexpr std::size_t kRelatedFileColumn = 4;
constexpr std::size_t kPrintStack = 25000;

std::vector<rt::Choice> statusChoices() {
    std::vector<rt::Choice> choices;
    for (const char* status : kStatusFilters)
        choices.push_back({status});
    return choices;
}

const rt::WindowSpec kWindow{
    .procedure = "BrowseToDoList",
    .caption = "To Do List",
    .statusZones = {-1},
    .flags = {.resizable = true},
    .controls = {
        rt::list(kList).tip(kSortableListTip),
        rt::button("?OPENRELATEDFILEBUTTON", "")
            .icon(kPinIcon)
            .tip("Open the related document, file, or web address"),
        rt::prompt("?TOM:RELATEDFILE:PROMPT", "Related File/Document:"),
        rt::entry(kRelatedFile, "@s254").readOnly(),
        rt::group("?FILTERGROUP", "Data Filter (Advanced Queries)",
                  {rt::list("?FILTERLIST"), rt::check("?CHECKCASE", "Case sensitive search for string"),
                   rt::button("?BTNRESET", "Reset"), rt::button("?BTNSAVEQUERY", "Save Query"),
                   rt::button("?BTNSAVEAS", "Save As"), rt::button("?BTNLOADQUERY", "Load Query"),
                   rt::button("?BTNAPPLY", "Apply")}),
        rt::button("?INSERT:4", "&Add").tip("Insert a Record"),
        rt::button("?CHANGE:4", "&Modify").tip("Change the Record"),
        rt::button("?DELETE:4", "&Delete").tip("Delete the Record"),
        rt::button("?CLOSE", "&Close").tip("Close Window"),
        rt::group("?QUICKFILTERGROUP", "Quick Filters",
                  {rt::prompt("?FILTERCOMPLETE:PROMPT", "Status"),
                   rt::dropList(kFilterComplete, statusChoices()),
                   rt::prompt("?FILTERCAT:PROMPT", "Category"), rt::dropList(kFilterCat)}),
        rt::button("?BUTTON6", "&Print"),
    }};

rt::Column column(std::string heading, int width, rt::Align align,
                  rt::Align headingAlign = rt::Align::Centre) {
    return {.heading = std::move(heading),
            .width = width,
            .align = align,
            .indent = align == rt::Align::Centre ? 0 : 2,
            .headingAlign = headingAlign};
}

std::vector<fw::BrowseColumn<ToDoItems>> toDoColumns() {
    using rt::Align;
    return {
        fw::browseColumn("TOM:DateDue", &ToDoItems::DateDue, "@d17", column("Date Due", 46, Align::Right)),
        fw::browseColumn("TOM:TimeDue", &ToDoItems::TimeDue, "@t7", column("Time Due", 35, Align::Right)),
        fw::browseColumn("TOM:PercentageComplete", &ToDoItems::PercentageComplete, "@N4~%~B",
                         column("Complete", 33, Align::Centre)),
        fw::browseColumn("TOM:Note", &ToDoItems::Note, "@s255", column("Note", 187, Align::Left)),
        fw::browseColumn("TOM:RelatedFile", &ToDoItems::RelatedFile, "@s254",
                         column("Related File", 44, Align::Left, Align::Left)),
        fw::browseColumn("TOM:Priority", &ToDoItems::Priority, "@s1", column("Priority", 24, Align::Centre)),
        fw::browseColumn("TOM:Category", &ToDoItems::Category, "@s20",
                         column("Category", 58, Align::Left, Align::Left)),
        fw::browseColumn("TOM:DateAdded", &ToDoItems::DateAdded, "@d17",
                         column("Date Added", 49, Align::Right)),
        fw::browseColumn("TOM:TimeAdded", &ToDoItems::TimeAdded, "@t7",
                         column("Time Added", 54, Align::Centre)),
    };
}

std::vector<fw::FilterColumn> filterColumns() {
    return {{"Date Due", "TOM:DateDue", "@d17"},    {"Time Due", "TOM:TimeDue", "@t7"},
            {"Complete", "TOM:PercentageComplete"}, {"Note", "TOM:Note"},
            {"Related File", "TOM:RelatedFile"},    {"Priority", "TOM:Priority"},
            {"Category", "TOM:Category"},           {"Date Added", "TOM:DateAdded", "@d17"},
            {"Time Added", "TOM:TimeAdded", "@t7"}};
}

std::string withoutTrailingBlanks(std::string text) {
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
}

class BrowseToDoListWindow final : public fw::WindowManager {
public:
    explicit BrowseToDoListWindow(os::ShellOpener& shell) : shell_(shell) {
        browse_.addSortOrder(ToDoItems::KeyDateTimeDuePriority);
        browse_.setGreenBar(ListGreenBar());
        browse_.setForm([&shell](fw::Request request) { return UpdateToDoItems(request, shell); });
        browse_.setFilter(kQuickFilter, [this](const ToDoItems& item) {
            return ToDoQuickFilterPasses(item, filterComplete_, filterCat_);
        });
        browse_.setCellColours([](const ToDoItems& item, std::vector<rt::Cell>& cells) {
            cells[kRelatedFileColumn].icon =
                withoutTrailingBlanks(item.RelatedFile.str()).empty() ? kBlankIcon : kPinIcon;
        });
        browse_.setOnHighlight([this] { showRelatedFile(); });
        addItem(browse_);
        addItem(filter_);
    }

private:
    const rt::WindowSpec& spec() const override { return kWindow; }

    void init() override {
        WindowManager::init();
        const SettingsFile settings(store::dataFolder());
        filterComplete_ = settings.read(ToDoList::FilterComplete);
        filterCat_ = settings.read(ToDoList::FilterCat);
        fillCategories();
        window().setValue(kFilterComplete, filterComplete_);
        window().setValue(kFilterCat, filterCat_);
        window().setStatusText(1, kListStatusText);
        window().select(kList);
    }

    void kill() override {
        const SettingsFile settings(store::dataFolder());
        (void)settings.write(ToDoList::FilterComplete, filterComplete_);
        (void)settings.write(ToDoList::FilterCat, filterCat_);
        WindowManager::kill();
    }

    void fillCategories() {
        std::vector<rt::Choice> choices{{kAllCategories}};
        auto& cats = Access<ToDoCats>();
        if (cats.setOrder(ToDoCats::KeyDesc) == store::Status::Ok)
            while (cats.next() == store::Status::Ok)
                choices.push_back({cats.record().DESCRIPTION.str()});
        window().setChoices(kFilterCat, std::move(choices));
    }

    void takeFieldEvent(const rt::Event& event) override {
        if (event.is(rt::event::NewSelection, kFilterComplete) ||
            event.is(rt::event::Accepted, kFilterComplete)) {
            filterComplete_ = window().value(kFilterComplete);
            browse_.refresh();
        } else if (event.is(rt::event::NewSelection, kFilterCat) ||
                   event.is(rt::event::Accepted, kFilterCat)) {
            filterCat_ = window().value(kFilterCat);
            browse_.refresh();
        } else {
            WindowManager::takeFieldEvent(event);
        }
    }

    void takeAccepted(const rt::Event& event) override {
        if (event.useName == "?OPENRELATEDFILEBUTTON") {
            if (browse_.loadHighlighted())
                OpenRelatedFile(shell_, Access<ToDoItems>().record().RelatedFile.str());
        } else if (event.useName == "?BUTTON6") {
            rt::start(PrintToDoList, kPrintStack);
            browse_.refresh();
        }
    }

    void showRelatedFile() {
        const ToDoItems* item = browse_.highlighted<ToDoItems>();
        window().setValue(kRelatedFile, item ? item->RelatedFile.str() : std::string());
    }

    os::ShellOpener& shell_;
    std::string filterComplete_;
    std::string filterCat_;
    fw::BrowseList<ToDoItems> browse_{*this, Access<ToDoItems>(), toDoColumns()};
    fw::ConditionListFilter filter_{
        ToDoItems::layout(), filterColumns(), {.dragId = kFilterDragId}, [this](fw::RecordTest test) {
            browse_.setColumnFilter(kQueryFilter, std::move(test));
            browse_.refresh();
        }};
};

} // namespace

void BrowseToDoList(os::ShellOpener& shell) {
    BrowseToDoListWindow(shell).run();
}
