/*
 * Shows a list control as a Qt tree view and turns what the user does there into rt::Event values.
 * Data goes from the control into the model first and then into the view, because sizes, sort
 * mark, selection and page are all worked out from what the model holds. Input comes back through
 * the view's callbacks and Qt's signals to the send functions, and those for clicks, column sizes,
 * fitting rows and page scrolling stay silent unless the list has the matching alert key. Two
 * states tie both ways together: applying_ mutes selection changes the program makes itself, and
 * awaitingPage_ holds back scroll requests until new rows arrive.
 */
#include "platform/qtview/ListView.h"

#include "platform/qtview/ListModel.h"
#include "platform/qtview/ListWidget.h"
#include "platform/runtime/KeyNames.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QStyle>
#include <QStyledItemDelegate>

#include <algorithm>
#include <utility>

namespace qtview {
namespace {

// A list whose columns have no headings shows no empty heading row.
bool hasHeadings(const std::vector<rt::Column>& columns) {
    return std::ranges::any_of(columns, [](const rt::Column& column) { return !column.heading.empty(); });
}

bool hasKey(const std::vector<std::string>& keys, const char* key) {
    return std::find(keys.begin(), keys.end(), key) != keys.end();
}

// What a column needs to show its heading whole: a column is never made narrower than that at first.
int headingWidth(const QHeaderView& header, const rt::Column& column) {
    // The heading's lines are measured one by one, since a line break stacks them. With lines of
    // 40 and 65 pixels and a header margin of 4, the result is 65 + 2 * 4 = 73. An empty heading
    // gives 0 without margins, so it asks for no width at all.
    const QFontMetrics metrics = header.fontMetrics();
    int widest = 0;
    for (const QString& line : QString::fromStdString(column.heading).split(QLatin1Char('\n'))) {
        widest = std::max(widest, metrics.horizontalAdvance(line));
    }
    const int margins = 2 * header.style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, &header);
    return widest == 0 ? 0 : widest + margins;
}

// What a column needs to show the widest of its fixed texts whole: the text and the margins the style keeps
// on either side of a cell's text.
int fixedTextsWidth(const QTreeView& view, const rt::Column& column) {
    const QFontMetrics metrics = view.fontMetrics();
    int widest = 0;
    for (const std::string& text : column.fixedTexts) {
        widest = std::max(widest, metrics.horizontalAdvance(QString::fromStdString(text)));
    }
    // The extra 1 matches the text margin Qt's common style puts beside an item's text. With a
    // focus frame margin of 2, a text of 80 pixels needs 80 + 2 * (2 + 1) = 86.
    const int margins = 2 * (view.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &view) + 1);
    return widest == 0 ? 0 : widest + margins;
}

// Columns alike but for their sort marks: the heading needs its mark moved, not the list rebuilt.
bool sameButSortMarks(std::vector<rt::Column> a, std::vector<rt::Column> b) {
    // Both lists are copies, so clearing the marks here leaves the caller's columns alone. What is
    // left must be equal throughout; one changed width or heading makes the answer false.
    for (auto* columns : {&a, &b}) {
        for (rt::Column& column : *columns) {
            column.sort = rt::SortMark::None;
        }
    }
    return a == b;
}

// Draws a selected cell in its own selected colours where the row gives some.
class CellDelegate final : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    // The base class fills the option first, as its palette is the starting point for the changes
    // below. A colour the row does not give keeps the value from that palette.
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
        QStyledItemDelegate::initStyleOption(option, index);
        if (!(option->state & QStyle::State_Selected)) {
            return;
        }
        const QVariant text = index.data(ListModel::SelectedTextRole);
        if (text.isValid()) {
            option->palette.setColor(QPalette::HighlightedText, text.value<QColor>());
        }
        const QVariant background = index.data(ListModel::SelectedBackgroundRole);
        if (background.isValid()) {
            option->palette.setColor(QPalette::Highlight, background.value<QColor>());
        }
    }
};

} // namespace

// The order matters. The model is filled and set before the columns are sized, since header
// sections exist only once the view has a model, and setModel also creates the selection model
// used below. The selection is shown before the signals are connected, so the first one is not
// reported as the user's.
ListView::ListView(const rt::Control& control, InputSink& sink, QWidget* parent, rt::WindowId window,
                   rt::FontMetrics metrics)
    : ControlView(control, sink), view_(new ListWidget(parent, window, control.number)),
      model_(std::make_unique<ListModel>()), metrics_(metrics) {
    view_->setObjectName(QString::fromStdString(control.useName));
    view_->setToolTip(QString::fromStdString(control.tip));
    view_->setItemDelegate(new CellDelegate(view_));
    model_->setColumns(control.columns);
    model_->setRows(control.rows);
    view_->setModel(model_.get());
    view_->setHeaderHidden(!hasHeadings(control.columns));
    view_->setDragIds(control.dragIds);
    view_->setDropIds(control.dropIds);
    sizeColumns();
    showSortMark();
    showSelection(control.selection);
    applyLook(*view_, control);
    takeAlertKeys(control.alertKeys);

    // This connection belongs to the selection model that setModel created. Giving the view
    // another model would create a new one and leave this connection behind.
    QObject::connect(view_->selectionModel(), &QItemSelectionModel::currentRowChanged, context(),
                     [this](const QModelIndex& current) {
                         if (!applying_ && current.isValid()) {
                             sendRow(rt::event::NewSelection);
                         }
                     });
    QObject::connect(view_, &QAbstractItemView::doubleClicked, context(), [this](const QModelIndex& index) {
        if (index.isValid()) {
            sendRow(rt::event::Accepted);
        }
    });
    // The widget's callbacks capture this object, so the destructor has to clear each one set
    // here.
    view_->onAccept = [this] { sendRow(rt::event::Accepted); };
    view_->onScrollPastEnd = [this](rt::EventNumber number) {
        rt::Event input;
        input.number = number;
        send(std::move(input));
    };
    view_->onHeadingClick = [this](int column, bool ctrl) { sendHeadingClick(column, ctrl); };
    view_->onCellClick = [this](int row, int column, Qt::KeyboardModifiers modifiers) {
        sendCellClick(row, column, modifiers);
    };
    view_->onColumnSized = [this](int column, int pixels) { sendColumnSized(column, pixels); };
    view_->onRowsFit = [this](int rows) { sendRowsFit(rows); };
    view_->onScrollTo = [this](int first) { sendScrollTo(first); };
    view_->showPage(control.page);
}

ListView::~ListView() {
    // The pointer is null if Qt has already deleted the widget, for example along with its parent.
    if (view_) {
        // The view goes after this object; it must not read the model that goes with it.
        view_->setModel(nullptr);
        view_->onAccept = nullptr;
        view_->onScrollPastEnd = nullptr;
        view_->onHeadingClick = nullptr;
        view_->onCellClick = nullptr;
        view_->onColumnSized = nullptr;
        view_->onRowsFit = nullptr;
        view_->onScrollTo = nullptr;
    }
}

QWidget* ListView::placedWidget() {
    return view_;
}

void ListView::sendRow(rt::EventNumber number) {
    rt::Event input;
    input.number = number;
    // Qt counts rows from 0 and events from 1, so the first row is sent as 1 and 0 means that no
    // row is current.
    input.row = view_->currentIndex().isValid() ? view_->currentIndex().row() + 1 : 0;
    send(std::move(input));
}

void ListView::sendHeadingClick(int column, bool ctrl) {
    // The heading keeps showing the list's own order until the list answers with a new one.
    showSortMark();
    // Unlike a cell click, a heading click with Ctrl does not fall back to the plain key: a list
    // with only "HeadingClick" hears nothing of it.
    const char* key = ctrl ? rt::key::CtrlHeadingClick : rt::key::HeadingClick;
    if (!hasKey(alertKeys_, key)) {
        return;
    }
    rt::Event input;
    input.number = rt::event::AlertKey;
    input.key = key;
    input.payload = column;
    send(std::move(input));
}

void ListView::sendCellClick(int row, int column, Qt::KeyboardModifiers modifiers) {
    // Ctrl or Shift held names the click "Ctrl+CellClick" or "Shift+CellClick" where the list listens for
    // that (a list that marks rows); elsewhere it is a plain click.
    std::string key = rt::key::withModifiers(
        {.ctrl = modifiers.testFlag(Qt::ControlModifier), .shift = modifiers.testFlag(Qt::ShiftModifier)},
        rt::key::CellClick);
    // With Ctrl held and only "CellClick" listed, "Ctrl+CellClick" is not found and the click goes
    // out as "CellClick". If that is not listed either, nothing is sent.
    if (!hasKey(alertKeys_, key.c_str())) {
        key = rt::key::CellClick;
    }
    if (!hasKey(alertKeys_, key.c_str())) {
        return;
    }
    rt::Event input;
    input.number = rt::event::AlertKey;
    input.key = key;
    input.row = row;
    input.payload = column;
    send(std::move(input));
}

void ListView::sendColumnSized(int column, int pixels) {
    if (!hasKey(alertKeys_, rt::key::ColumnSized)) {
        return;
    }
    rt::Event input;
    input.number = rt::event::AlertKey;
    input.key = rt::key::ColumnSized;
    // Widths are kept in dialog units, so the pixels are converted with the same metrics that
    // sizeColumns uses the other way.
    input.payload = rt::key::ColumnWidth{column, rt::toDialogUnits({0, 0, pixels, 0}, metrics_).width};
    send(std::move(input));
}

void ListView::sendRowsFit(int rows) {
    if (!hasKey(alertKeys_, rt::key::RowsFit)) {
        return;
    }
    rt::Event input;
    input.number = rt::event::AlertKey;
    input.key = rt::key::RowsFit;
    input.payload = rows;
    send(std::move(input));
}

// The alert key is tested before the wait begins, so a list that does not listen never starts
// waiting for an answer. If moves to 10, 20 and 30 come in quick succession, 10 is sent, 20 is
// overwritten by 30, and 30 goes out once the rows for 10 are shown.
void ListView::sendScrollTo(int first) {
    if (!hasKey(alertKeys_, rt::key::ScrollTo)) {
        return;
    }
    // Each move reads a page; while one is being read the moves after it wait, and only the last counts.
    if (awaitingPage_) {
        nextScroll_ = first;
        return;
    }
    awaitingPage_ = true;
    rt::Event input;
    input.number = rt::event::AlertKey;
    input.key = rt::key::ScrollTo;
    input.payload = first;
    send(std::move(input));
}

// The flag must fall before the waiting move is sent, or sendScrollTo would only store it again.
// That send raises the flag anew, so at most one request is under way.
void ListView::pageShown() {
    awaitingPage_ = false;
    if (const std::optional<int> next = std::exchange(nextScroll_, std::nullopt)) {
        sendScrollTo(*next);
    }
}

// Qt's header reports clicks only for clickable sections, so this also decides whether a heading
// click can reach sendHeadingClick at all.
void ListView::takeAlertKeys(std::vector<std::string> keys) {
    alertKeys_ = std::move(keys);
    // Only headings that sort look pressable.
    view_->header()->setSectionsClickable(hasKey(alertKeys_, rt::key::HeadingClick) ||
                                          hasKey(alertKeys_, rt::key::CtrlHeadingClick));
}

// The columns are sized again from the model's widths, so a width the user dragged gives way where
// the column has one of its own.
void ListView::takeMetrics(rt::FontMetrics metrics) {
    metrics_ = metrics;
    sizeColumns();
}

// A column gets the largest of its own width, its heading's and its fixed texts'. With 60, 72 and
// 50 pixels it becomes 72. A width of 0 leaves the section's size as it is. The model must hold
// the columns already and be set on the view, because sections are addressed by their index in it.
void ListView::sizeColumns() {
    const auto& columns = model_->columns();
    QHeaderView* header = view_->header();
    header->setStretchLastSection(true);
    for (std::size_t i = 0; i < columns.size(); ++i) {
        const int section = static_cast<int>(i);
        if (columns[i].width > 0) {
            view_->setColumnWidth(
                section, std::max({rt::toPixels({0, 0, columns[i].width, 0}, metrics_).width,
                                   headingWidth(*header, columns[i]), fixedTextsWidth(*view_, columns[i])}));
        }
        header->setSectionResizeMode(section,
                                     columns[i].resizable ? QHeaderView::Interactive : QHeaderView::Fixed);
        view_->setColumnHidden(section, columns[i].hidden);
    }
}

// The first column with a mark wins, as Qt's header shows one indicator. Section -1 takes the
// indicator off every column. This changes the heading only; the rows keep the order they were
// given.
void ListView::showSortMark() {
    QHeaderView* header = view_->header();
    const auto& columns = model_->columns();
    const auto marked = std::find_if(columns.begin(), columns.end(), [](const rt::Column& column) {
        return column.sort != rt::SortMark::None;
    });
    header->setSortIndicatorShown(marked != columns.end());
    if (marked == columns.end()) {
        header->setSortIndicator(-1, Qt::AscendingOrder);
        return;
    }
    header->setSortIndicator(static_cast<int>(marked - columns.begin()),
                             marked->sort == rt::SortMark::Ascending ? Qt::AscendingOrder
                                                                     : Qt::DescendingOrder);
}

// Rows count from 1, and 0 or a row beyond the model clears the selection. applying_ is a plain
// flag that ends false here, so a caller cannot keep it raised across this call.
void ListView::showSelection(int row) {
    applying_ = true;
    if (row >= 1 && row <= model_->rowCount()) {
        const QModelIndex index = model_->index(row - 1, 0);
        view_->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect |
                                                            QItemSelectionModel::Rows);
        view_->scrollTo(index);
    } else {
        view_->selectionModel()->clear();
    }
    applying_ = false;
}

void ListView::apply(const rt::Control& control, rt::ControlProperty property) {
    switch (property) {
    // The selection and the page come after the rows, since both are checked against the new row
    // count. The fit is told again because an empty list has no row to measure. pageShown comes
    // last, as it may send the next request. Only this case ends the wait for a page; a Page
    // change alone does not.
    case rt::ControlProperty::Rows:
        applying_ = true;
        model_->setRows(control.rows);
        applying_ = false;
        showSelection(control.selection);
        view_->showPage(control.page);
        view_->tellRowsThatFit();
        pageShown();
        break;
    case rt::ControlProperty::Page:
        view_->showPage(control.page);
        break;
    case rt::ControlProperty::Columns:
        // Taking only the marks keeps column widths the user has set, which sizeColumns would
        // replace.
        if (sameButSortMarks(control.columns, model_->columns())) {
            model_->takeSortMarks(control.columns);
            showSortMark();
            break;
        }
        applying_ = true;
        model_->setColumns(control.columns);
        applying_ = false;
        view_->setHeaderHidden(!hasHeadings(control.columns));
        sizeColumns();
        showSortMark();
        showSelection(control.selection);
        break;
    case rt::ControlProperty::AlertKeys:
        takeAlertKeys(control.alertKeys);
        break;
    // A row that is already current is left alone, so the list does not scroll back to it. With
    // Qt's row 4 current, a selection of 5 changes nothing.
    case rt::ControlProperty::Selection: {
        const QModelIndex current = view_->currentIndex();
        if (!current.isValid() || current.row() + 1 != control.selection) {
            showSelection(control.selection);
        }
        break;
    }
    case rt::ControlProperty::DragIds:
        view_->setDragIds(control.dragIds);
        break;
    case rt::ControlProperty::DropIds:
        view_->setDropIds(control.dropIds);
        break;
    default:
        ControlView::apply(control, property);
    }
}

} // namespace qtview
