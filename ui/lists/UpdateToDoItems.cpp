#include "ui/lists/UpdateToDoItems.h"

#include "data/Dictionary.h"
#include "data/ToDoCats.h"
#include "data/ToDoItems.h"
#include "platform/core/Clock.h"
#include "platform/core/Picture.h"
#include "platform/core/ProgramLog.h"
#include "platform/framework/FileDrop.h"
#include "platform/framework/Form.h"
#include "platform/runtime/Dialogs.h"
#include "reports/DateFieldCalendar.h"
#include "ui/common/TimeOfDayList.h"
#include "ui/lists/AddTypedRecord.h"
#include "ui/lists/OpenRelatedFile.h"

#include <algorithm>

namespace {

constexpr const char* kCategory = "?TOM:CATEGORY";
constexpr const char* kPercentage = "?TOM:PERCENTAGECOMPLETE";
constexpr const char* kRelatedFile = "?TOM:RELATEDFILE";
constexpr const char* kDateDue = "?TOM:DATEDUE";
constexpr const char* kTimeDue = "?TOM:TIMEDUE";
constexpr const char* kCalendar = "?G_CALBUTTON";
constexpr const char* kTimePicture = "@t7";

// The spin's range of 0 to 100 in steps of 10 belongs to the control; checkPercentage() also puts
// a typed value through the file's own check.
const rt::WindowSpec kWindow{
    .procedure = "UpdateToDoItems",
    .caption = "Update To Do Item",
    .statusZones = {-1},
    .flags = {.resizable = true},
    .controls = {
        rt::prompt("?TOM:CATEGORYPROMPT", "Category:"),
        rt::combo(kCategory, "@s20")
            .status("to do")
            .tip("Select a category for the note, or enter a new category"),
        rt::prompt("?TOM:NOTE:PROMPT", "Note:"),
        rt::text("?TOM:NOTE").multiLine(),
        rt::prompt("?TOM:PERCENTAGECOMPLETE:PROMPT", "Percentage Complete:"),
        rt::spin(kPercentage, "@N4~%~B", 0, 100).step(10),
        rt::option("?TOM:PRIORITY", "Priority",
                   {rt::radio("?TOM:PRIORITY:RADIO1", "&High", "H"),
                    rt::radio("?TOM:PRIORITY:RADIO2", "&Normal", "N"),
                    rt::radio("?TOM:PRIORITY:RADIO3", "&Low", "L")})
            .status("to do")
            .tip("Select the priority"),
        rt::button("?OK", "&OK").tip("Accept data and close the window"),
        rt::button("?CANCEL", "&Cancel").tip("Cancel operation"),
        rt::group("?GROUP2", "Related File/Document/Web Address",
                  {rt::button("?LOOKUPFILE", "..."), rt::entry(kRelatedFile, "@s255"),
                   rt::button("?BUTTON5", "Open Related &File")}),
        rt::group("?DUEGROUP", "Due",
                  {rt::prompt("?TOM:DATEDUE:PROMPT", "Date"),
                   rt::entry(kDateDue, "@d17").tip("Enter the date due"), rt::button(kCalendar, "..."),
                   rt::prompt("?TOM:TIMEDUE:PROMPT", "Time"), rt::combo(kTimeDue, kTimePicture)}),
    }};

class UpdateToDoItemsForm final : public fw::Form<ToDoItems> {
public:
    // The shell is kept by reference, so it must outlive the form.
    UpdateToDoItemsForm(fw::Request request, os::ShellOpener& shell)
        : Form(request, Relate<ToDoItems>()), shell_(shell) {
        addItem(categories_);
    }

private:
    const rt::WindowSpec& spec() const override { return kWindow; }

    std::vector<fw::FieldBinding<ToDoItems>> fields() const override {
        return {fw::bind(kCategory, &ToDoItems::Category),
                fw::bind("?TOM:NOTE", &ToDoItems::Note),
                fw::bind(kPercentage, &ToDoItems::PercentageComplete),
                fw::bind("?TOM:PRIORITY", &ToDoItems::Priority),
                fw::bind(kRelatedFile, &ToDoItems::RelatedFile),
                fw::bind(kDateDue, &ToDoItems::DateDue),
                fw::bind(kTimeDue, &ToDoItems::TimeDue)};
    }

    // Gives a new item its starting values. The priority must be one of the radio values H, N or L
    // for a button to appear chosen, and N selects Normal.
    void prime(ToDoItems& item) override {
        item.DateAdded = core::today();
        item.TimeAdded = core::clock();
        item.Priority = "N";
    }

    void init() override {
        (void)Relate<ToDoCats>().open();
        buildTimeList();
        Form::init();
        // Only adding and changing get their own captions; viewing keeps the one from the layout.
        if (request() == fw::Request::Insert)
            window().setCaption("Dalmo Zozod To Do List - Add");
        else if (request() == fw::Request::Change)
            window().setCaption("Dalmo Zozod To Do List - Modify");
    }

    void kill() override {
        Relate<ToDoCats>().close();
        Form::kill();
    }

    void buildTimeList() { window().setChoices(kTimeDue, TimeOfDayChoices(kTimePicture)); }

    void takeFieldEvent(const rt::Event& event) override {
        // The times are built afresh whenever the field is selected, so the list is always the one
        // TimeOfDayChoices gives at that moment.
        if (event.is(rt::event::Selected, kTimeDue))
            buildTimeList();
        else if (event.is(rt::event::Accepted, kPercentage))
            checkPercentage();
        // The base receives the event in every case, also after one of the two steps above.
        Form::takeFieldEvent(event);
    }

    void takeAccepted(const rt::Event& event) override {
        if (event.useName == "?LOOKUPFILE") {
            const auto chosen =
                rt::openFile({.kind = rt::FileDialogKind::Open, .filters = {{"All Files", "*"}}});
            // A cancelled dialog gives no name, and the field then keeps its text.
            if (chosen)
                window().setValue(kRelatedFile, *chosen);
        } else if (event.useName == "?BUTTON5") {
            // Takes the text from the window, so a file just typed or chosen can be opened before
            // the item is saved.
            OpenRelatedFile(shell_, window().value(kRelatedFile));
        } else if (event.useName == kCalendar) {
            (void)pickDateForField(window(), kCalendar, kDateDue);
        } else {
            Form::takeAccepted(event);
        }
    }

    // The percentage is checked as soon as it is typed; a value out of range keeps the focus.
    void checkPercentage() {
        // The control's own picture turns the text back into a number, so what the spin displays
        // can be read; no value comes back when the text is not a number under that picture.
        const auto typed =
            core::Picture(window().control(kPercentage)->picture).deformat(window().value(kPercentage));
        ToDoItems& item = files().record();
        // checkField looks at the record buffer, so the typed value is lent to it for the check,
        // and this old value is put back afterwards whether or not the check passes.
        const std::uint16_t kept = item.PercentageComplete;
        // Converting a double that is too large for the field is undefined, hence the limit first:
        // 70000 is checked as 65535.
        if (typed)
            item.PercentageComplete = static_cast<std::uint16_t>(std::clamp(*typed, 0.0, 65535.0));
        // Unreadable text fails at once, without asking the file to check the old value that is
        // still in the record.
        const bool passes = typed && files().checkField("TOM:PercentageComplete") == store::Status::Ok;
        item.PercentageComplete = kept;
        if (!passes)
            window().select(kPercentage);
    }

    os::ShellOpener& shell_;
    // In the order the categories were added; a category typed that is not one of them may be added.
    fw::FileDrop<ToDoCats> categories_{Access<ToDoCats>(),
                                       {.useName = kCategory,
                                        .key = {},
                                        .text = [](const ToDoCats& cat) { return cat.DESCRIPTION.str(); },
                                        .addNew = AddTypedRecord(&ToDoCats::DESCRIPTION),
                                        .ignoreCase = true}};
};

} // namespace

fw::Response UpdateToDoItems(fw::Request request, os::ShellOpener& shell) {
    return UpdateToDoItemsForm(request, shell).run();
}

// A thread's parameter is plain text, so it is compared with the one known request before the form
// opens; anything else leaves only a line in the program log. The response is dropped, as this
// procedure returns nothing.
void UpdateToDoItemsOnItsOwn(const std::string& request, os::ShellOpener& shell) {
    if (request != kNewToDoItemRequest) {
        core::writeLog("The to-do form was started without a request it knows: " + request);
        return;
    }
    (void)UpdateToDoItems(fw::Request::Insert, shell);
}
