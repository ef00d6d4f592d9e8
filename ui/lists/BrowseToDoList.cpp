/*
 * Lists the to-do items under two filters which the list keeps by name: a quick one on status and
 * category, and one made by the condition list. The quick filter's settings live in
 * filterComplete_ and filterCat_, which init reads from the settings file and shows in the drop
 * lists, field events update, and kill writes back. Moving the highlight updates the related-file
 * field below the list, and the pin button opens that file through shell_.
 */
#include "ui/lists/BrowseToDoList.h"

#include "data/ToDoCats.h"
#include "data/ToDoItems.h"
#include "platform/framework/ConditionListFilter.h"
#include "platform/runtime/Threads.h"
#include "platform/store/DataFolder.h"
#include "reports/PrintToDoList.h"
#include "settings/SettingsFile.h"
#include "settings/SettingsKeys.h"
#include "ui/lists/ListTips.h"
#include "ui/lists/ListWindow.h"
#include "ui/lists/OpenRelatedFile.h"
#include "ui/lists/ToDoQuickFilters.h"
#include "ui/lists/UpdateToDoItems.h"

namespace {

constexpr const char* kRelatedFile = "?TOM:RELATEDFILE";
constexpr const char* kFilterComplete = "?FILTERCOMPLETE";
constexpr const char* kFilterCat = "?FILTERCAT";
constexpr const char* kFilterDragId = "FilterObj";
constexpr const char* kQueryFilter = "QBEList";
constexpr const char* kQuickFilter = "QuickFilters";
constexpr const char* kPinIcon = "Pushpin.ico";
constexpr const char* kBlankIcon = "Blank.ico";
constexpr std::size_t kRelatedFileColumn = 4;
constexpr std::size_t kPrintStack = 25000;

// The choices come from kStatusFilters and not from texts written here, so a status added to that
// array shows up in the drop list by itself.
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
        rt::list("?BROWSE:1").tip(kSortableListTip).status("Browsing the ToDoItems file"),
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

std::vector<fw::BrowseColumn<ToDoItems>> toDoColumns() {
    using rt::Align;
    return {
        fw::browseColumn("TOM:DateDue", &ToDoItems::DateDue, "@d17B",
                         listColumn("Date Due", 46, Align::Right)),
        fw::browseColumn("TOM:TimeDue", &ToDoItems::TimeDue, "@t7", listColumn("Time Due", 35, Align::Right)),
        fw::browseColumn("TOM:PercentageComplete", &ToDoItems::PercentageComplete, "@N4~%~B",
                         listColumn("Complete", 33, Align::Centre)),
        fw::browseColumn("TOM:Note", &ToDoItems::Note, "@s255", listColumn("Note", 187, Align::Left)),
        fw::browseColumn("TOM:RelatedFile", &ToDoItems::RelatedFile, "@s254",
                         listColumn("Related File", 44, Align::Left, Align::Left)),
        fw::browseColumn("TOM:Priority", &ToDoItems::Priority, "@s1",
                         listColumn("Priority", 24, Align::Centre)),
        fw::browseColumn("TOM:Category", &ToDoItems::Category, "@s20",
                         listColumn("Category", 58, Align::Left, Align::Left)),
        fw::browseColumn("TOM:DateAdded", &ToDoItems::DateAdded, "@d17B",
                         listColumn("Date Added", 49, Align::Right)),
        fw::browseColumn("TOM:TimeAdded", &ToDoItems::TimeAdded, "@t7",
                         listColumn("Time Added", 54, Align::Centre)),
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
    // For "a.txt  " the last character that is not a blank is at 4, so the erase starts at 5. When
    // the text is empty or all blanks the search gives npos, npos + 1 wraps to 0, and the whole
    // text goes.
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
}

class BrowseToDoListWindow final : public ListWindow<ToDoItems> {
public:
    // A form procedure is called with the request alone, so a lambda adds the shell that
    // UpdateToDoItems needs as well.
    explicit BrowseToDoListWindow(os::ShellOpener& shell)
        : ListWindow({.spec = kWindow,
                      .orders = {ToDoItems::KeyDateTimeDuePriority},
                      .form = [&shell](fw::Request request) { return UpdateToDoItems(request, shell); },
                      .greenBar = true},
                     toDoColumns()),
          shell_(shell) {
        // The test reads the two members through this each time it runs, so it is set just once; a
        // later change needs a new value in the member and then a refresh.
        browse().setFilter(kQuickFilter, [this](const ToDoItems& item) {
            return ToDoQuickFilterPasses(item, filterComplete_, filterCat_);
        });
        // The field is trimmed before the test, so one that holds nothing but blanks gets the
        // blank icon and not the pin.
        browse().setCellColours([](const ToDoItems& item, std::vector<rt::Cell>& cells) {
            cells[kRelatedFileColumn].icon =
                withoutTrailingBlanks(item.RelatedFile.str()).empty() ? kBlankIcon : kPinIcon;
        });
        browse().setOnHighlight([this] { showRelatedFile(); });
        // filter_ is already constructed when the constructor's body runs, so it can be added
        // here; it comes after the list, which the base constructor added.
        addItem(filter_);
    }

private:
    void init() override {
        ListWindow::init();
        const SettingsFile settings(store::dataFolder());
        filterComplete_ = settings.read(ToDoList::FilterComplete);
        filterCat_ = settings.read(ToDoList::FilterCat);
        // The choices go in before the value is set, so the saved category is given to a drop list
        // that already offers it.
        fillCategories();
        window().setValue(kFilterComplete, filterComplete_);
        window().setValue(kFilterCat, filterCat_);
    }

    // What is saved comes from the members and not from the controls, so takeFieldEvent has to
    // keep the members in step with what the user picks.
    void kill() override {
        const SettingsFile settings(store::dataFolder());
        (void)settings.write(ToDoList::FilterComplete, filterComplete_);
        (void)settings.write(ToDoList::FilterCat, filterCat_);
        ListWindow::kill();
    }

    // The list starts with kAllCategories and goes on with the descriptions in KeyDesc order. If
    // the order cannot be set, that first choice is the only one, and reading stops at the first
    // status other than Ok. This runs only from init, so a category added while the window is open
    // is offered the next time it opens.
    void fillCategories() {
        std::vector<rt::Choice> choices{{kAllCategories}};
        auto& cats = Access<ToDoCats>();
        if (cats.setOrder(ToDoCats::KeyDesc) == store::Status::Ok)
            while (cats.next() == store::Status::Ok)
                choices.push_back({cats.record().DESCRIPTION.str()});
        window().setChoices(kFilterCat, std::move(choices));
    }

    // A new selection and an acceptance are treated alike, so the list follows as soon as the
    // choice changes. The member must be set before the refresh, because the quick filter reads it
    // while the rows are tested. Events of other fields go on to the base class.
    void takeFieldEvent(const rt::Event& event) override {
        if (event.is(rt::event::NewSelection, kFilterComplete) ||
            event.is(rt::event::Accepted, kFilterComplete)) {
            filterComplete_ = window().value(kFilterComplete);
            browse().refresh();
        } else if (event.is(rt::event::NewSelection, kFilterCat) ||
                   event.is(rt::event::Accepted, kFilterCat)) {
            filterCat_ = window().value(kFilterCat);
            browse().refresh();
        } else {
            WindowManager::takeFieldEvent(event);
        }
    }

    void takeAccepted(const rt::Event& event) override {
        if (event.useName == "?OPENRELATEDFILEBUTTON") {
            // The path is taken from the record buffer, so it is read only after the highlighted
            // row has been loaded there; with no such row the press does nothing.
            if (browse().loadHighlighted())
                OpenRelatedFile(shell_, Access<ToDoItems>().record().RelatedFile.str());
        } else if (event.useName == "?BUTTON6") {
            // The print runs on a thread of its own with kPrintStack as its stack size, so the
            // refresh follows at once and does not wait for the printing to end.
            rt::start(PrintToDoList, kPrintStack);
            browse().refresh();
        }
    }

    // With no highlighted item the pointer is null and the field is emptied, so it does not go on
    // showing the path of the item before.
    void showRelatedFile() {
        const ToDoItems* item = browse().highlighted<ToDoItems>();
        window().setValue(kRelatedFile, item ? item->RelatedFile.str() : std::string());
    }

    os::ShellOpener& shell_;
    std::string filterComplete_;
    std::string filterCat_;
    // The condition list calls the lambda with the test it has built. The test is stored under
    // kQueryFilter, a different name from the quick filter's, so each of the two is set without
    // touching the other.
    fw::ConditionListFilter filter_{
        ToDoItems::layout(), filterColumns(), {.dragId = kFilterDragId}, [this](fw::RecordTest test) {
            browse().setColumnFilter(kQueryFilter, std::move(test));
            browse().refresh();
        }};
};

} // namespace

void BrowseToDoList(os::ShellOpener& shell) {
    BrowseToDoListWindow(shell).run();
}
