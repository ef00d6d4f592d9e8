// The tree view behind a list control, with what a list needs beyond Qt's view: notice of scrolling
// past either end, heading clicks with the Ctrl key's state, dragging between controls by drag and
// drop identifiers, and for a list that holds one page of a longer list a scroll bar of its own beside the
// rows, showing and moving the page's place in the whole list (Qt's own could only scroll the page).
#pragma once

#include "platform/runtime/Control.h"
#include "platform/runtime/Event.h"

#include <QTreeView>

class QScrollBar;

#include <functional>
#include <string>
#include <vector>

namespace qtview {

// What a drag carries: the ids it offers and where it came from, so the control that takes it can
// tell both ends.
struct DragSource {
    rt::WindowId window = 0;
    int control = 0;
    std::vector<std::string> ids;
};

class ListWidget final : public QTreeView {
public:
    ListWidget(QWidget* parent, rt::WindowId window, int control);

    void setDragIds(std::vector<std::string> ids);
    void setDropIds(std::vector<std::string> ids);
    // Where the rows held stand in the whole list; a total of 0 leaves the scrolling to Qt's own bar. The
    // thumb stays under the pointer while the user drags it.
    void showPage(rt::ListPage page);
    // The whole rows the list's height shows, measured by its first row; 0 while it holds none or is unseen.
    int rowsThatFit() const;
    // Tells onRowsFit when the rows that fit differ from what it told last.
    void tellRowsThatFit();

    std::function<void(rt::EventNumber)> onScrollPastEnd; // ScrollUp or ScrollDown
    std::function<void()> onAccept;                       // Enter on a row
    // A heading clicked (its column from 1), once Qt's view has taken the click; the heading shows
    // the sort mark the list's model gives, never one of Qt's own.
    std::function<void(int column, bool ctrl)> onHeadingClick;
    // The left button went down on a cell (row and column from 1), once Qt's view has chosen its row.
    std::function<void(int row, int column, Qt::KeyboardModifiers modifiers)> onCellClick;
    // The user resized a column (from 1) to a width in pixels.
    std::function<void(int column, int pixels)> onColumnSized;
    // The rows that fit, first and whenever they change.
    std::function<void(int rows)> onRowsFit;
    // The user moved the page's scroll bar: the row of the whole list (from 0) to show first.
    std::function<void(int first)> onScrollTo;

protected:
    void updateGeometries() override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void startDrag(Qt::DropActions actions) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    std::string matchingId(const QMimeData* data, DragSource& source) const;
    bool atFirstRow() const;
    bool atLastRow() const;

    void placePageBar();

    const rt::WindowId window_;
    const int control_;
    QScrollBar* pageBar_;
    rt::ListPage page_;
    int rowsToldFit_ = 0;
    std::vector<std::string> dragIds_;
    std::vector<std::string> dropIds_;
};

} // namespace qtview
