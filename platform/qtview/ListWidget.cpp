/*
 * Extends Qt's tree view with page scrolling, edge scrolling, heading and cell clicks and drags
 * between controls. Clicks, keys, resizes and scrolling are handed to callbacks the owner may
 * leave unset, with rows and columns counted from 1, while a completed drop posts its two events
 * directly. Mouse handlers let Qt act first and report afterwards, so the view's state is settled
 * when the owner hears of it. The page bar takes a strip beside the viewport, which is laid out
 * anew after each of Qt's own geometry updates.
 */
#include "platform/qtview/ListWidget.h"

#include <QDrag>
#include <QDropEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QScrollBar>
#include <QWheelEvent>

#include <utility>

#include <algorithm>

namespace qtview {
namespace {

// The first format carries the source and its ids, and a drag without it is refused. The second
// carries only the cell's text; a drop without it still works and gives an empty text.
const QString kDragFormat = QStringLiteral("application/x-belltide-drag");
const QString kDragTextFormat = QStringLiteral("application/x-belltide-drag-cell");

QString withoutTrailingBlanks(QString text) {
    while (text.endsWith(' ')) {
        text.chop(1);
    }
    return text;
}

// One value to a line: window 7, control 12 and the ids A and B become "7", "12", "A", "B". An id
// must not contain a line break, because decode would read it as two.
QByteArray encode(const DragSource& source) {
    QStringList lines{QString::number(source.window), QString::number(source.control)};
    for (const auto& id : source.ids) {
        lines << QString::fromStdString(id);
    }
    return lines.join('\n').toUtf8();
}

// Window and control are required, the ids may be missing. A window that is not a number reads as
// 0 and is refused like a real 0. The source may already be filled in when this returns false, so
// callers must go by the result.
bool decode(const QMimeData* data, DragSource& source) {
    if (!data || !data->hasFormat(kDragFormat)) {
        return false;
    }
    const QStringList lines = QString::fromUtf8(data->data(kDragFormat)).split('\n');
    if (lines.size() < 2) {
        return false;
    }
    source.window = lines[0].toULongLong();
    source.control = lines[1].toInt();
    source.ids.clear();
    for (qsizetype i = 2; i < lines.size(); ++i) {
        source.ids.push_back(lines[i].toStdString());
    }
    return source.window != 0;
}

// A heading that tells which section was clicked and whether Ctrl was held, and which one the user
// resized, once the mouse lets go (not at every pixel of the drag).
class HeadingBar final : public QHeaderView {
public:
    explicit HeadingBar(QWidget* parent) : QHeaderView(Qt::Horizontal, parent) {
        // As the tree view's own heading is.
        setSectionsMovable(true);
        setStretchLastSection(true);
        setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        // Qt emits this from within its own release handler, so the section is only noted here and
        // reported once that handler is done.
        connect(this, &QHeaderView::sectionClicked, this, [this](int section) { clicked_ = section; });
        connect(this, &QHeaderView::sectionResized, this, [this](int section) {
            // Sections also change size when the program sets widths or the last one stretches.
            // Only changes while the button is down are noted, and a later one replaces an earlier
            // one.
            if (pressed_) {
                resized_ = section;
            }
        });
    }
    std::function<void(int column, bool ctrl)> onClick;
    std::function<void(int column, int pixels)> onResize;

protected:
    void mousePressEvent(QMouseEvent* event) override {
        pressed_ = true;
        resized_ = -1;
        QHeaderView::mousePressEvent(event);
    }
    // clicked_ is cleared before Qt's handler and read after it, so it holds a section only if
    // this very release was a click. A resize takes precedence: the release that ends it is not
    // also reported as a heading click. The size is read here, when the drag is over.
    void mouseReleaseEvent(QMouseEvent* event) override {
        clicked_ = -1;
        QHeaderView::mouseReleaseEvent(event);
        pressed_ = false;
        if (resized_ >= 0) {
            const int resized = std::exchange(resized_, -1);
            if (onResize) {
                onResize(resized + 1, sectionSize(resized));
            }
            return;
        }
        if (clicked_ >= 0 && onClick) {
            onClick(clicked_ + 1, event->modifiers().testFlag(Qt::ControlModifier));
        }
    }

private:
    int clicked_ = -1;
    bool pressed_ = false;
    int resized_ = -1;
};

} // namespace

ListWidget::ListWidget(QWidget* parent, rt::WindowId window, int control)
    : QTreeView(parent), window_(window), control_(control) {
    auto* heading = new HeadingBar(this);
    setHeader(heading);
    // The owner sets its callbacks after construction, so they are looked up at the time of the
    // click and may be empty.
    heading->onClick = [this](int column, bool ctrl) {
        if (onHeadingClick) {
            onHeadingClick(column, ctrl);
        }
    };
    heading->onResize = [this](int column, int pixels) {
        if (onColumnSized) {
            onColumnSized(column, pixels);
        }
    };
    setRootIsDecorated(false);
    setItemsExpandable(false);
    // Rows may differ in height, as a text can have a second line.
    setUniformRowHeights(false);
    setAllColumnsShowFocus(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setDragDropMode(QAbstractItemView::NoDragDrop);

    pageBar_ = new QScrollBar(Qt::Vertical, this);
    pageBar_->setObjectName(QStringLiteral("pageBar"));
    pageBar_->setSingleStep(1);
    pageBar_->hide();
    // When the signal comes the thumb stands where the user moved it (the value follows after).
    connect(pageBar_, &QAbstractSlider::actionTriggered, this, [this] {
        if (onScrollTo) {
            onScrollTo(pageBar_->sliderPosition());
        }
    });
    // showPage leaves the thumb alone while it is held, so on release it is put where the rows now
    // shown belong. If the page asked for is still to come, the thumb moves again when that
    // arrives.
    connect(pageBar_, &QAbstractSlider::sliderReleased, this, [this] { showPage(page_); });
}

// The range is the number of first rows possible: a total of 100 with 20 rows held gives 0 to 80
// and a page step of 20. A total of 15 with 20 rows gives 0 to 0 and a disabled bar. The model
// must hold the page's rows before this is called.
void ListWidget::showPage(rt::ListPage page) {
    page_ = page;
    const bool paged = page.total > 0;
    // isHidden tells whether the bar itself was hidden, while isVisible would also be false as
    // long as the window is not shown. The layout is redone only when paging starts or ends.
    if (paged != !pageBar_->isHidden()) {
        pageBar_->setVisible(paged);
        setVerticalScrollBarPolicy(paged ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded);
        updateGeometries();
    }
    if (!paged) {
        return;
    }
    const int rows = model() ? model()->rowCount() : 0;
    const QSignalBlocker quiet(pageBar_);
    pageBar_->setRange(0, std::max(page.total - rows, 0));
    pageBar_->setPageStep(std::max(rows, 1));
    pageBar_->setEnabled(page.total > rows);
    if (!pageBar_->isSliderDown()) {
        pageBar_->setValue(page.first);
    }
}

int ListWidget::rowsThatFit() const {
    if (!isVisible() || !model() || model()->rowCount() == 0) {
        return 0;
    }
    // The first row stands for all. A viewport of 205 pixels with rows of 20 gives 10 whole rows,
    // and one lower than a single row still gives 1.
    const int rowHeight = indexRowSizeHint(model()->index(0, 0));
    return rowHeight > 0 ? std::max(viewport()->height() / rowHeight, 1) : 0;
}

void ListWidget::tellRowsThatFit() {
    const int rows = rowsThatFit();
    // The number is stored before the callback runs, so a layout change it sets off does not tell
    // the same number again. 0 is never told or stored; a list hidden and shown again at the same
    // height stays quiet.
    if (rows > 0 && rows != rowsToldFit_ && onRowsFit) {
        rowsToldFit_ = rows;
        onRowsFit(rows);
    }
}

// Qt's layout comes first because it sets the heading's margin, which placePageBar reads. The fit
// is measured last, on the final viewport height.
void ListWidget::updateGeometries() {
    QTreeView::updateGeometries();
    if (!pageBar_->isHidden()) {
        placePageBar();
    }
    tellRowsThatFit();
}

void ListWidget::placePageBar() {
    // Qt's view lays out its heading over the rows with the margins it sets itself: the bar takes a strip
    // at the right beside both, and the heading is made as wide as the rows again.
    const int width = pageBar_->sizeHint().width();
    const QMargins margins = viewportMargins();
    // Changing the margins resizes the viewport, which leads back into updateGeometries, so they
    // are set only when the strip is not there yet.
    if (margins.right() != width) {
        setViewportMargins(margins.left(), margins.top(), width, margins.bottom());
    }
    // Read after the margins are set, so it is the narrowed viewport. QRect::right is the last
    // pixel inside: with left 0 and width 200 it is 199, and the bar starts at 200.
    const QRect rows = viewport()->geometry();
    const int headingHeight = viewportMargins().top();
    header()->setGeometry(rows.left(), rows.top() - headingHeight, rows.width(), headingHeight);
    pageBar_->setGeometry(rows.right() + 1, rows.top(), width, rows.height());
}

void ListWidget::setDragIds(std::vector<std::string> ids) {
    dragIds_ = std::move(ids);
    setDragEnabled(!dragIds_.empty());
}

// Drops arrive at the viewport, so it has to accept them as well as the view. An empty list turns
// both off again.
void ListWidget::setDropIds(std::vector<std::string> ids) {
    dropIds_ = std::move(ids);
    setAcceptDrops(!dropIds_.empty());
    viewport()->setAcceptDrops(!dropIds_.empty());
    setDropIndicatorShown(!dropIds_.empty());
}

// No current row counts as the first row and, in atLastRow, as the last too. A list with nothing
// chosen can therefore ask for rows in either direction.
bool ListWidget::atFirstRow() const {
    return !currentIndex().isValid() || currentIndex().row() == 0;
}

bool ListWidget::atLastRow() const {
    return model() && (!currentIndex().isValid() || currentIndex().row() == model()->rowCount() - 1);
}

void ListWidget::keyPressEvent(QKeyEvent* event) {
    const int key = event->key();
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) && currentIndex().isValid() && onAccept) {
        onAccept();
        return;
    }
    const bool up = key == Qt::Key_Up || key == Qt::Key_PageUp;
    const bool down = key == Qt::Key_Down || key == Qt::Key_PageDown;
    // At an end the key is used up here and the current row stays put. Elsewhere Qt moves it as
    // usual.
    if (onScrollPastEnd && ((up && atFirstRow()) || (down && atLastRow()))) {
        onScrollPastEnd(up ? rt::event::ScrollUp : rt::event::ScrollDown);
        return;
    }
    QTreeView::keyPressEvent(event);
}

// The cell is looked up before Qt handles the press, so nothing that sets off can change which
// cell was hit. The callback comes after, so a new selection is reported ahead of the click.
void ListWidget::mousePressEvent(QMouseEvent* event) {
    const QModelIndex cell = indexAt(event->position().toPoint());
    QTreeView::mousePressEvent(event);
    if (event->button() == Qt::LeftButton && cell.isValid() && onCellClick) {
        onCellClick(cell.row() + 1, cell.column() + 1, event->modifiers());
    }
}

void ListWidget::wheelEvent(QWheelEvent* event) {
    const QScrollBar* bar = verticalScrollBar();
    const int delta = event->angleDelta().y();
    // A list whose rows all fit has equal minimum and maximum, so the wheel asks for more rows
    // both ways. The event still goes on to Qt.
    if (onScrollPastEnd && delta != 0) {
        if (delta > 0 && bar->value() == bar->minimum()) {
            onScrollPastEnd(rt::event::ScrollUp);
        } else if (delta < 0 && bar->value() == bar->maximum()) {
            onScrollPastEnd(rt::event::ScrollDown);
        }
    }
    QTreeView::wheelEvent(event);
}

void ListWidget::startDrag(Qt::DropActions) {
    if (dragIds_.empty()) {
        return;
    }
    auto* data = new QMimeData;
    // The drag takes over the data once it is set, and exec returns only when the drag has ended.
    data->setData(kDragFormat, encode({window_, control_, dragIds_}));
    // The cell the drag began on: its column's heading and its text, as rt::cellDragText gives them.
    const QModelIndex cell = currentIndex();
    if (cell.isValid() && model()) {
        const QString heading = model()->headerData(cell.column(), Qt::Horizontal, Qt::DisplayRole).toString();
        // Blanks are cut at the end of each part only: a heading "Size  " over a cell "12 " gives
        // "Size;12".
        data->setData(kDragTextFormat, (withoutTrailingBlanks(heading) + ';' +
                                        withoutTrailingBlanks(cell.data(Qt::DisplayRole).toString()))
                                           .toUtf8());
    }
    auto* drag = new QDrag(this);
    drag->setMimeData(data);
    drag->exec(Qt::CopyAction);
}

// The first id in the source's order that this list also accepts is used: with A, B offered and B,
// A accepted it is A. An empty result means no match, and source is filled in for the caller on
// the way.
std::string ListWidget::matchingId(const QMimeData* data, DragSource& source) const {
    if (!decode(data, source)) {
        return {};
    }
    for (const auto& id : source.ids) {
        if (std::find(dropIds_.begin(), dropIds_.end(), id) != dropIds_.end()) {
            return id;
        }
    }
    return {};
}

void ListWidget::dragEnterEvent(QDragEnterEvent* event) {
    DragSource source;
    if (!matchingId(event->mimeData(), source).empty()) {
        event->acceptProposedAction();
    } else {
        event->ignore();
    }
}

// The ids are tested again on each move, without Qt's own handler, which would ask the model
// whether it can take the data.
void ListWidget::dragMoveEvent(QDragMoveEvent* event) {
    DragSource source;
    if (!matchingId(event->mimeData(), source).empty()) {
        event->acceptProposedAction();
    } else {
        event->ignore();
    }
}

// One drop gives two events with the same id and text: Drag, addressed to the control and window
// the drag came from, and then Drop, addressed to this list. Qt's handler is not called, so the
// model is never asked to insert anything.
void ListWidget::dropEvent(QDropEvent* event) {
    DragSource source;
    const std::string id = matchingId(event->mimeData(), source);
    if (id.empty()) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
    const std::string text = event->mimeData()->data(kDragTextFormat).toStdString();
    rt::Event drag;
    drag.number = rt::event::Drag;
    drag.control = source.control;
    drag.window = source.window;
    drag.dragId = id;
    drag.dragText = text;
    rt::postInput(std::move(drag));

    const QModelIndex under = indexAt(event->position().toPoint());
    rt::Event drop;
    drop.number = rt::event::Drop;
    drop.control = control_;
    drop.window = window_;
    drop.dragId = id;
    drop.dragText = text;
    // A drop below the last row has no index under it and is sent with row 0.
    drop.row = under.isValid() ? under.row() + 1 : 0;
    rt::postInput(std::move(drop));
}

} // namespace qtview
