// The tree view behind a list control, with what a list needs beyond Qt's view: notice of scrolling
// past either end, heading clicks with the Ctrl key's state, and dragging between controls by drag and
// drop identifiers.
#pragma once

#include "platform/runtime/Event.h"

#include <QTreeView>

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

    std::function<void(rt::EventNumber)> onScrollPastEnd; // ScrollUp or ScrollDown
    std::function<void()> onAccept;                       // Enter on a row
    // A heading clicked (its column from 1), once Qt's view has taken the click; the heading shows
    // the sort mark the list's model gives, never one of Qt's own.
    std::function<void(int column, bool ctrl)> onHeadingClick;
    // The left button went down on a cell (row and column from 1), once Qt's view has chosen its row.
    std::function<void(int row, int column, Qt::KeyboardModifiers modifiers)> onCellClick;
    // The user resized a column (from 1) to a width in pixels.
    std::function<void(int column, int pixels)> onColumnSized;

protected:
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

    const rt::WindowId window_;
    const int control_;
    std::vector<std::string> dragIds_;
    std::vector<std::string> dropIds_;
};

} // namespace qtview
