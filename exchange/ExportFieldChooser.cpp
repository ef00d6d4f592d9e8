/*
 * Shows two lists, the fields on offer and the fields chosen, and hands the chosen ones in their
 * order to the caller's export. Buttons and drops lead to the same add, remove and move steps,
 * which change chosen_ and the marks of exportList_ together and then redraw through
 * showExportFields(). List rows count from 1 and 0 means no current row, so row n is element n - 1
 * of all_ or chosen_. The marks must stay in step with chosen_, or a removal would take the wrong
 * fields.
 */
#include "exchange/ExportFieldChooser.h"

#include "exchange/DropAction.h"
#include "exchange/EnterPicture.h"
#include "platform/framework/MarkedList.h"
#include "platform/framework/WindowManager.h"
#include "platform/runtime/Dialogs.h"

#include <algorithm>

namespace {

constexpr const char* kAllFields = "?ALLFIELDSLIST";
constexpr const char* kExportFields = "?EXPORTFIELDSLIST";
constexpr const char* kAdd = "?ADDBUTTON";
constexpr const char* kRemove = "?REMOVEBUTTON";
constexpr const char* kShiftUp = "?SHIFTUPBUTTON";
constexpr const char* kShiftDown = "?SHIFTDOWNBUTTON";
constexpr const char* kPicture = "?PICTUREBUTTON";
constexpr const char* kKind = "?EXPORTPICTURE";
constexpr const char* kHeader = "?INCLUDEHEADERRECORD";
constexpr const char* kOk = "?OKBUTTON";
constexpr const char* kCancel = "?CANCELBUTTON";

rt::WindowSpec chooserWindow(const ExportChooserSpec& spec) {
    return {.procedure = spec.procedure,
            .caption = spec.caption,
            .icon = spec.icon ? "dalmoalarmicon.ico" : "",
            .helpTopic = spec.helpTopic,
            .controls = {
                rt::list(kAllFields).columns({{.heading = "All Fields", .width = 200}}),
                rt::button(kAdd, "&Add ->"),
                rt::button(kRemove, "&Remove"),
                rt::button(kShiftUp, "Shift &Up"),
                rt::button(kShiftDown, "Shift &Down"),
                rt::button(kPicture, "&Picture"),
                rt::list(kExportFields).columns({{.heading = "Export Fields", .width = 200}}),
                rt::group("?PICTUREGROUP", "Picture", {rt::entry(kKind, spec.kindPicture).readOnly()}),
                rt::check(kHeader, "Include &header record with field names"),
                rt::button(kOk, "&OK"),
                rt::button(kCancel, "&Cancel"),
            }};
}

class ExportFieldChooser final : public fw::WindowManager {
public:
    ExportFieldChooser(const ExportChooserSpec& spec, CsvDialogs& dialogs, const RunChosenExport& run)
        : spec_(spec), window_(chooserWindow(spec)), csv_(dialogs), run_(run) {
        // The fields are copied, so spec.fields must not be null. spec and run are kept as
        // references and must outlive the window, which holds because ChooseFieldsAndExport() runs
        // it to its end before returning.
        all_ = *spec.fields;
        addItem(allList_);
        addItem(exportList_);
    }

private:
    const rt::WindowSpec& spec() const override { return window_; }

    void init() override {
        WindowManager::init();
        std::vector<rt::ListRow> rows;
        for (const ExportField& field : all_)
            rows.push_back({{{.text = field.name}}});
        window().setRows(kAllFields, std::move(rows));
        allList_.show();
        window().setSelection(kAllFields, all_.empty() ? 0 : 1);
        // Without drag and drop the three actions are not set up, and takeEvent() does not offer
        // them events either.
        if (spec_.dragAndDrop) {
            add_.Init(window(), kAllFields, kExportFields, spec_.procedure + "::Add");
            add_.setSelectOnDrop(true);
            remove_.Init(window(), kExportFields, kAllFields, spec_.procedure + "::Remove");
            shift_.Init(window(), kExportFields, kExportFields, spec_.procedure + "::Shift");
        }
        window().select(kAllFields);
        showKind();
    }

    void kill() override {
        add_.Kill();
        remove_.Kill();
        shift_.Kill();
        WindowManager::kill();
    }

    void takeEvent(const rt::Event& event) override {
        // The target row is stored before the drop actions see the event, because droppedWithin()
        // reads it from dropRow_.
        if (event.is(rt::event::Drop))
            dropRow_ = event.row;
        if (spec_.dragAndDrop && (add_.TakeEvent(event) || remove_.TakeEvent(event) || shift_.TakeEvent(event)))
            return;
        if (event.is(rt::event::NewSelection, kExportFields))
            showKind();
        WindowManager::takeEvent(event);
    }

    void takeAccepted(const rt::Event& event) override {
        const std::string& name = event.useName;
        if (name == kAdd)
            add();
        else if (name == kRemove)
            remove();
        else if (name == kShiftUp || name == kShiftDown)
            shift(name == kShiftUp ? -1 : 1);
        else if (name == kPicture)
            changePicture();
        else if (name == kOk)
            ok();
        else if (name == kCancel)
            window().requestClose(rt::CloseReason::Button);
    }

    int currentExport() const { return exportList_.current(); }

    // Redraws the chosen list after chosen_ has changed and makes the given row current. The row
    // is clamped to the list: with 3 fields left, 5 becomes 3, and an empty list gets 0. The kind
    // box is refreshed last, since the current row may now hold another field.
    void showExportFields(int current) {
        std::vector<rt::ListRow> rows;
        for (const ExportField& field : chosen_)
            rows.push_back({{{.text = field.name}}});
        window().setRows(kExportFields, std::move(rows));
        exportList_.marks().resize(static_cast<int>(chosen_.size()));
        exportList_.show();
        window().setSelection(kExportFields, chosen_.empty() ? 0 : std::clamp(current, 1, int(chosen_.size())));
        showKind();
    }

    void showKind() {
        const int current = currentExport();
        window().setValue(kKind, current > 0 ? exportPictureKind(chosen_[current - 1].picture) : std::string());
    }

    // An empty export list has no row to work on, so the focus goes back to the fields on offer.
    void focusAfterChange() {
        if (chosen_.empty()) {
            window().select(kAllFields);
        } else {
            window().select(kExportFields);
        }
    }

    // Appends each marked field that is not chosen yet, in the order offered by markedRows(). With
    // rows 2 and 5 marked and field 5 already chosen, only field 2 is appended and both end up
    // marked. The current row stays where it was, or becomes 1 if there was none.
    void add() {
        const int current = std::max(currentExport(), 1);
        for (const int row : allList_.marks().markedRows()) {
            const ExportField& field = all_[row - 1];
            const auto found = std::find_if(chosen_.begin(), chosen_.end(),
                                            [&](const ExportField& f) { return f.name == field.name; });
            if (found != chosen_.end()) {
                // A field is chosen at most once, compared by name alone, so an entry whose
                // picture the user changed still counts as the same field and keeps that picture.
                exportList_.marks().setMarked(static_cast<int>(found - chosen_.begin()) + 1, true);
            } else {
                chosen_.push_back(field);
                exportList_.marks().append(true);
            }
        }
        showExportFields(current);
        focusAfterChange();
    }

    // Goes from the last row to the first, so that erasing a row does not renumber the rows still
    // to be tested. With 4 entries, rows 1 and 3 marked and row 3 current, erasing 3 makes 2
    // current and erasing 1 makes 1 current, which is the old second entry.
    void remove() {
        int current = currentExport();
        for (int row = static_cast<int>(chosen_.size()); row >= 1; --row) {
            if (!exportList_.marks().marked(row))
                continue;
            chosen_.erase(chosen_.begin() + (row - 1));
            exportList_.marks().erase(row);
            // The current entry moves up with the entries removed above it, never past the first.
            if (row <= current && current > 1)
                --current;
        }
        showExportFields(current);
        focusAfterChange();
    }

    // Both rows must lie within the list, and `to` is the place the entry has afterwards. Moving
    // row 1 to 3 in A B C D first leaves B C D and then gives B C A D. The entry is copied first
    // because the erase destroys it, and its mark moves with it.
    void moveEntry(int from, int to) {
        const ExportField moved = chosen_[from - 1];
        chosen_.erase(chosen_.begin() + (from - 1));
        chosen_.insert(chosen_.begin() + (to - 1), moved);
        exportList_.marks().move(from, to);
        showExportFields(to);
        window().select(kExportFields);
    }

    void shift(int by) {
        const int current = currentExport();
        const int to = current + by;
        // With no current row, or at the end the entry would move past, the order stays as it is
        // and the list is only redrawn.
        if (current > 0 && to >= 1 && to <= static_cast<int>(chosen_.size()))
            moveEntry(current, to);
        else
            showExportFields(current);
        window().select(kExportFields);
    }

    void changePicture() {
        const int current = currentExport();
        if (current == 0) {
            if (chosen_.empty()) {
                window().select(kAllFields);
                return;
            }
            // With fields chosen but none current, this press only selects the first one; the
            // picture is asked for on the next press.
            window().setSelection(kExportFields, 1);
        } else {
            const std::string picture = EnterPicture(chosen_[current - 1].picture);
            // An empty answer keeps the picture the field had.
            if (!picture.empty())
                chosen_[current - 1].picture = picture;
            showKind();
        }
        window().select(kExportFields);
    }

    void droppedWithin() {
        const int from = currentExport();
        const int to = std::clamp(dropRow_, 1, static_cast<int>(chosen_.size()));
        if (from > 0 && from != to && !chosen_.empty())
            moveEntry(from, to);
        window().select(kExportFields);
    }

    void ok() {
        if (chosen_.empty()) {
            rt::message("You must select one or more fields to export.", "No Fields Selected for Export!",
                        rt::Icon::Information, rt::Button::Ok);
            window().select(kAllFields);
            return;
        }
        // If no file was made, the window stays open with the choices intact. Otherwise the export
        // runs between the opening and the closing of the file, and the window then closes.
        if (!csv_.CsvCreateExportFile(""))
            return;
        run_(csv_, chosen_, window().value(kHeader) == "1");
        csv_.CsvCloseFile();
        window().requestClose(rt::CloseReason::Button);
    }

    const ExportChooserSpec& spec_;
    rt::WindowSpec window_;
    CsvExchange csv_;
    const RunChosenExport& run_;
    std::vector<ExportField> all_;
    std::vector<ExportField> chosen_;
    fw::MarkedList allList_{kAllFields};
    fw::MarkedList exportList_{kExportFields, [this] { showKind(); }};
    DropAction add_{[this] { add(); }};
    DropAction remove_{[this] { remove(); }};
    DropAction shift_{[this] { droppedWithin(); }};
    int dropRow_ = 0;
};

} // namespace

std::string exportPictureKind(const std::string& picture) {
    // The letter after the "@" decides, in either case: "@s40" gives "Alpha-numeric" and "@n-7"
    // gives "Numeric", while "@D17" is returned unchanged. A picture shorter than two characters
    // has no such letter and is returned as it is.
    const char kind = picture.size() > 1 ? picture[1] : '\0';
    if (kind == 'S' || kind == 's')
        return "Alpha-numeric";
    if (kind == 'N' || kind == 'n')
        return "Numeric";
    return picture;
}

void ChooseFieldsAndExport(const ExportChooserSpec& spec, CsvDialogs& dialogs, const RunChosenExport& run) {
    ExportFieldChooser(spec, dialogs, run).run();
}
