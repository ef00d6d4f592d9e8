/*
 * Runs a modal window over one filter condition that the caller owns and reports how it ended.
 * editCondition builds a ConditionForm, whose edit() runs the window: init fills the controls from
 * the condition, and takeAccepted answers the buttons. OK alone writes the controls back into the
 * condition. The outcome travels in result_, which finish sets before it asks the window to close.
 */
#include "platform/framework/ConditionForm.h"

#include "platform/framework/WindowManager.h"

namespace fw {
namespace {

constexpr const char* kColumn = "?COLUMN";
constexpr const char* kOperator = "?OPERATOR";
constexpr const char* kValue = "?VALUE";
constexpr const char* kConnector = "?CONNECTOR";
constexpr const char* kOk = "?OK";
constexpr const char* kRemove = "?REMOVE";
constexpr const char* kCancel = "?CANCEL";

std::vector<rt::Choice> choicesOf(const std::vector<std::string>& texts) {
    std::vector<rt::Choice> choices;
    for (const std::string& text : texts)
        choices.push_back({text});
    return choices;
}

// The column list offers headings, so the column a condition stores is the heading's text and not
// its position in the list.
rt::WindowSpec conditionWindow(const std::vector<FilterColumn>& columns) {
    std::vector<std::string> headings;
    for (const FilterColumn& column : columns)
        headings.push_back(column.heading);
    return {.procedure = "FilterCondition",
            .caption = "Filter Condition",
            .flags = {.modal = true},
            .controls = {
                rt::prompt("?COLUMN:Prompt", "Column:"),
                rt::dropList(kColumn, choicesOf(headings)),
                rt::prompt("?OPERATOR:Prompt", "Operator:"),
                rt::dropList(kOperator, choicesOf(queryOperators())),
                rt::prompt("?VALUE:Prompt", "Value/Expression:"),
                rt::entry(kValue, "@s255"),
                rt::prompt("?CONNECTOR:Prompt", "Connecting Operator:"),
                rt::dropList(kConnector, choicesOf(queryConnectors())),
                rt::button(kOk, "&OK").tip("Keep the condition"),
                rt::button(kRemove, "&Remove").tip("Take the condition out of the filter"),
                rt::button(kCancel, "&Cancel").tip("Leave the condition as it was"),
            }};
}

class ConditionForm final : public WindowManager {
public:
    // The columns are used up while the window is described, but the condition is held by
    // reference and must outlive the form.
    ConditionForm(const std::vector<FilterColumn>& columns, QueryCondition& condition, bool removable)
        : spec_(conditionWindow(columns)), condition_(condition), removable_(removable) {}

    ConditionEdit edit() {
        run();
        return result_;
    }

private:
    const rt::WindowSpec& spec() const override { return spec_; }

    void init() override {
        WindowManager::init();
        window().setValue(kColumn, condition_.column);
        // A condition without an operator, such as a new one, starts on the first in the list;
        // front() needs that list to hold at least one entry.
        window().setValue(kOperator, condition_.op.empty() ? queryOperators().front() : condition_.op);
        window().setValue(kValue, condition_.value);
        window().setValue(kConnector,
                          condition_.connector.empty() ? queryConnectors().front() : condition_.connector);
        window().setHidden(kRemove, !removable_);
        // With no column chosen yet the user starts at the column, otherwise at the value.
        window().select(condition_.column.empty() ? kColumn : kValue);
    }

    void takeAccepted(const rt::Event& event) override {
        if (event.useName == kOk) {
            // The values go in by position, in the order column, operator, value, connector.
            condition_ = {window().value(kColumn), window().value(kOperator), window().value(kValue),
                          window().value(kConnector)};
            finish(ConditionEdit::Saved);
        } else if (event.useName == kRemove) {
            finish(ConditionEdit::Removed);
        } else if (event.useName == kCancel) {
            finish(ConditionEdit::Cancelled);
        }
    }

    void finish(ConditionEdit result) {
        result_ = result;
        window().requestClose(rt::CloseReason::Button);
    }

    rt::WindowSpec spec_;
    QueryCondition& condition_;
    bool removable_;
    // Starting as Cancelled makes a window closed without any of the three buttons count as a
    // cancel.
    ConditionEdit result_ = ConditionEdit::Cancelled;
};

} // namespace

ConditionEdit editCondition(const std::vector<FilterColumn>& columns, QueryCondition& condition,
                            bool removable) {
    return ConditionForm(columns, condition, removable).edit();
}

} // namespace fw
