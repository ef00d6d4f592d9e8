// A list control: rows with columns, drawn by a tree view without branches.
//
//   a row picked by the user           -> NewSelection with the row (from 1)
//   a row double-clicked or Enter      -> Accepted with the row
//   Up or Page Up on the first row, Down or Page Down on the last, the wheel past either end
//                                      -> ScrollUp / ScrollDown (a list showing a page of a longer file)
//   a drag from a list with drag ids dropped on a control whose drop ids share one
//                                      -> Drag on the source and Drop (with the row under it) on the target
//   a column heading clicked, when the list has the alert key "HeadingClick" (or "Ctrl+HeadingClick",
//   with Ctrl held)                    -> AlertKey with that key and the column (int, from 1) as payload
//   a cell clicked with the left button, when the list has the alert key "CellClick"
//                                      -> after the row's NewSelection, AlertKey "CellClick" with the
//                                         row and the column (int, from 1) as payload; with Ctrl or
//                                         Shift held "Ctrl+CellClick" or "Shift+CellClick" when listed
//   the rows that fit its height first known or changed (a resize, another font), when the list has the
//   alert key "RowsFit"               -> AlertKey "RowsFit" with the number of whole rows (int)
//   the page's scroll bar moved (a list whose model holds a page of a longer list: its ListPage)
//                                      -> AlertKey "ScrollTo" with the first row wanted (int, from 0); while
//                                         the list has not shown the page asked for, later moves wait and
//                                         only the last of them is sent
//
// The heading of a column marked with a sort shows the mark as Qt's sort indicator.
#pragma once

#include "platform/qtview/ControlView.h"
#include "platform/runtime/DialogUnits.h"

#include <QPointer>

#include <optional>

#include <string>
#include <vector>

namespace qtview {

class ListModel;
class ListWidget;

class ListView final : public ControlView {
public:
    ListView(const rt::Control& control, InputSink& sink, QWidget* parent, rt::WindowId window,
             rt::FontMetrics metrics);
    ~ListView() override;
    QWidget* placedWidget() override;
    void apply(const rt::Control& control, rt::ControlProperty property) override;
    void takeMetrics(rt::FontMetrics metrics);

private:
    void sizeColumns();
    void showSelection(int row);
    void showSortMark();
    void takeAlertKeys(std::vector<std::string> keys);
    void sendRow(rt::EventNumber number);
    void sendHeadingClick(int column, bool ctrl);
    void sendCellClick(int row, int column, Qt::KeyboardModifiers modifiers);
    void sendColumnSized(int column, int pixels);
    void sendRowsFit(int rows);
    void sendScrollTo(int first);
    void pageShown();
    QPointer<ListWidget> view_;
    std::unique_ptr<ListModel> model_;
    rt::FontMetrics metrics_;
    std::vector<std::string> alertKeys_;
    bool applying_ = false;
    bool awaitingPage_ = false;     // a ScrollTo was sent and the list has not answered with its rows yet
    std::optional<int> nextScroll_; // the last move made meanwhile
};

} // namespace qtview
