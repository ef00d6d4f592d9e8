// The class library's condition-list filter: a list of conditions under a browse list that the user builds
// by dragging cells of the browse list onto it (each a "column = value" condition) or by writing them in a
// small form (Enter or a double-click on a condition, or on the empty line at the end to add one; Del takes
// the highlighted one out), and then applies to the browse list. Named queries are saved and loaded through
// the window-state file (SavedQueries).
//
//   fw::ConditionListFilter filter(ToDoItems::layout(), columns, {.dragId = "FilterObj"},
//       [this](fw::RecordTest test) { browse_.setColumnFilter("QBEList", std::move(test)); browse_.refresh();
//       });
//   addItem(filter);
//
// Buttons: Reset clears the conditions and applies; Save Query saves them under the query's name (asking
// for one the first time); Save As asks for a name; Load Query offers the saved names and applies the
// chosen query; Apply builds the test and hands it on, or says why it cannot.
#pragma once

#include "platform/framework/QueryConditions.h"
#include "platform/framework/WindowManager.h"

#include <functional>
#include <string>
#include <vector>

namespace fw {

struct ConditionFilterControls {
    std::string list = "?FILTERLIST";
    std::string caseSensitive = "?CHECKCASE";
    std::string reset = "?BTNRESET";
    std::string save = "?BTNSAVEQUERY";
    std::string saveAs = "?BTNSAVEAS";
    std::string load = "?BTNLOADQUERY";
    std::string apply = "?BTNAPPLY";
    std::string dragSource = "?BROWSE:1"; // the browse list whose cells can be dragged onto the conditions
    std::string dragId;                   // the drag and drop identifier both lists carry
};

class ConditionListFilter final : public WindowItem {
public:
    // Gets the test of the applied conditions; an empty test when there are none.
    using Apply = std::function<void(RecordTest)>;

    ConditionListFilter(const store::Layout& layout, std::vector<FilterColumn> columns,
                        ConditionFilterControls controls, Apply apply);

    void init(rt::Window& window) override;
    bool takeEvent(const rt::Event& event) override;

    const std::vector<QueryCondition>& conditions() const { return conditions_; }

private:
    void show();
    void edit(int row);
    void remove(int row);
    void apply();
    void save(bool askName);
    void load();

    const store::Layout& layout_;
    std::vector<FilterColumn> columns_;
    ConditionFilterControls controls_;
    Apply apply_;
    rt::Window* window_ = nullptr;
    std::vector<QueryCondition> conditions_;
    std::string queryName_;
};

} // namespace fw
