/*
 * Keeps the list of filter conditions, shows it in a list control and turns it into a record test
 * for the owner's callback. init must run first, since it stores the window the other methods work
 * on. Drops, the condition form and Del change conditions_ and redraw the list, but leave the
 * browse list's filter alone. The test is built and handed on by Apply, Reset and a loaded query.
 */
#include "platform/framework/ConditionListFilter.h"

#include "platform/framework/ConditionForm.h"
#include "platform/framework/SavedQueries.h"
#include "platform/runtime/Dialogs.h"
#include "platform/runtime/KeyNames.h"

namespace fw {
namespace {

constexpr const char* kMessageCaption = "Data Filter";

} // namespace

ConditionListFilter::ConditionListFilter(const store::Layout& layout, std::vector<FilterColumn> columns,
                                         ConditionFilterControls controls, Apply apply)
    : layout_(layout), columns_(std::move(columns)), controls_(std::move(controls)),
      apply_(std::move(apply)) {}

void ConditionListFilter::init(rt::Window& window) {
    window_ = &window;
    window.setColumns(controls_.list, {{.heading = "Column", .width = 60},
                                       {.heading = "Operator", .width = 40},
                                       {.heading = "Value/Expression", .width = 90},
                                       {.heading = "Connecting Operator", .width = 50}});
    window.setAlertKeys(controls_.list, {rt::key::Del});
    // Without a drag identifier no dragging is set up, and conditions are written through the
    // form.
    if (!controls_.dragId.empty()) {
        window.addDragId(controls_.dragSource, controls_.dragId);
        window.addDropId(controls_.list, controls_.dragId);
    }
    // Texts are compared without regard to case; the choice is shown as it stands.
    window.setChecked(controls_.caseSensitive, false);
    window.disable(controls_.caseSensitive);
    show();
}

bool ConditionListFilter::takeEvent(const rt::Event& event) {
    if (!window_ || event.useName.empty())
        return false;
    const std::string& name = event.useName;
    if (name == controls_.list) {
        if (event.is(rt::event::Drop)) {
            // A drag that yields no condition adds nothing, yet the event still counts as handled.
            if (auto condition = conditionFromDrag(event.dragText, columns_)) {
                conditions_.push_back(std::move(*condition));
                show();
            }
        } else if (event.is(rt::event::Accepted)) {
            edit(window_->selection(controls_.list));
        } else if (event.is(rt::event::AlertKey) && event.key == rt::key::Del) {
            remove(window_->selection(controls_.list));
        } else {
            return false;
        }
        return true;
    }
    if (!event.is(rt::event::Accepted))
        return false;
    if (name == controls_.reset) {
        // The query name stays, so a later Save still writes under it without asking.
        conditions_.clear();
        show();
        apply();
    } else if (name == controls_.save) {
        save(queryName_.empty());
    } else if (name == controls_.saveAs) {
        save(true);
    } else if (name == controls_.load) {
        load();
    } else if (name == controls_.apply) {
        apply();
    } else {
        return false;
    }
    return true;
}

void ConditionListFilter::show() {
    std::vector<rt::ListRow> rows;
    for (const QueryCondition& condition : conditions_)
        rows.push_back({{{condition.column}, {condition.op}, {condition.value}, {condition.connector}}});
    rows.push_back({{{}, {}, {}, {}}}); // where a new condition is written
    window_->setRows(controls_.list, std::move(rows));
}

void ConditionListFilter::edit(int row) {
    // Rows count from 1. With three conditions the list shows four rows: row 2 edits
    // conditions_[1], while row 4, the empty line, lies past the end and starts a new condition.
    const bool existing = row >= 1 && row <= static_cast<int>(conditions_.size());
    // The form works on a copy, so the list changes only when the user saves.
    QueryCondition condition = existing ? conditions_[static_cast<std::size_t>(row - 1)] : QueryCondition{};
    switch (editCondition(columns_, condition, existing)) {
    case ConditionEdit::Saved:
        if (existing)
            conditions_[static_cast<std::size_t>(row - 1)] = std::move(condition);
        else
            conditions_.push_back(std::move(condition));
        break;
    case ConditionEdit::Removed:
        // remove redraws the list itself, hence the return instead of going on to show.
        remove(row);
        return;
    case ConditionEdit::Cancelled:
        return;
    }
    show();
}

void ConditionListFilter::remove(int row) {
    // Del on the empty last line falls outside the range and does nothing.
    if (row < 1 || row > static_cast<int>(conditions_.size()))
        return;
    conditions_.erase(conditions_.begin() + (row - 1));
    show();
}

void ConditionListFilter::apply() {
    std::string problem;
    auto test =
        buildQueryTest(layout_, columns_, conditions_, window_->checked(controls_.caseSensitive), problem);
    // When no test can be built the callback is not called, so the filter applied before stays in
    // force.
    if (!test) {
        rt::message(problem, kMessageCaption, rt::Icon::Exclamation);
        return;
    }
    apply_(std::move(*test));
}

void ConditionListFilter::save(bool askName) {
    std::string name = queryName_;
    if (askName) {
        const auto typed =
            rt::askText({.caption = "Save Query As", .prompt = "Query name:", .text = queryName_});
        if (!typed)
            return;
        name = *typed;
        // Cuts trailing blanks: in "Orders " the last other character is at 5, so erasing starts
        // at 6. For a name of blanks alone the search gives npos, which plus 1 wraps to 0, and the
        // whole text goes.
        name.erase(name.find_last_not_of(' ') + 1);
        if (name.empty())
            return;
    }
    // Queries are kept under the window's procedure, and load looks them up under the same one.
    if (!SavedQueries(window_->state().procedure).save(name, conditions_)) {
        rt::message("The query " + name + " could not be saved.", kMessageCaption, rt::Icon::Exclamation);
        return;
    }
    // The name is taken over only after the save succeeded, so a failed Save As leaves the next
    // Save on the old name.
    queryName_ = name;
}

void ConditionListFilter::load() {
    const SavedQueries saved(window_->state().procedure);
    std::vector<rt::MenuChoice> choices;
    for (const std::string& name : saved.names())
        choices.push_back({name, name});
    if (choices.empty()) {
        rt::message("No query has been saved yet.", kMessageCaption);
        return;
    }
    const std::string chosen = rt::popupMenu(std::move(choices));
    // An empty choice or a query that cannot be loaded leaves the present conditions and name
    // untouched.
    auto conditions = chosen.empty() ? std::nullopt : saved.load(chosen);
    if (!conditions)
        return;
    // The loaded conditions replace the present ones, and the next Save writes back to this query.
    conditions_ = std::move(*conditions);
    queryName_ = chosen;
    show();
    apply();
}

} // namespace fw
