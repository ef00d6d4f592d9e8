/*
 * Serves a flat table of rows and cells to a Qt view, with headings and alignment taken from the
 * columns. Replacing the columns resets the view, while new rows of the same shape are announced
 * as changed data. Rows may be shorter than the table is wide, and the places without a cell are
 * answered with nothing.
 */
#include "platform/qtview/ListModel.h"

#include "platform/qtview/Colours.h"
#include "platform/qtview/PictureFiles.h"

#include <algorithm>

namespace qtview {
namespace {

Qt::Alignment toQtAlignment(rt::Align align) {
    switch (align) {
    case rt::Align::Centre:
        return Qt::AlignHCenter | Qt::AlignVCenter;
    case rt::Align::Right:
        return Qt::AlignRight | Qt::AlignVCenter;
    case rt::Align::Left:
        break;
    }
    return Qt::AlignLeft | Qt::AlignVCenter;
}

// An invalid QVariant tells the view that the cell has no colour of its own, so it uses its usual
// one.
QVariant colourVariant(rt::Colour colour) {
    const auto qcolour = toQColor(colour);
    return qcolour ? QVariant(*qcolour) : QVariant();
}

std::size_t widestRow(const std::vector<rt::ListRow>& rows) {
    std::size_t widest = 0;
    for (const auto& row : rows) {
        widest = std::max(widest, row.cells.size());
    }
    return widest;
}

} // namespace

void ListModel::setColumns(std::vector<rt::Column> columns) {
    beginResetModel();
    columns_ = std::move(columns);
    endResetModel();
}

// Takes over the sort marks alone, by position and without a reset, so the view keeps its
// selection and scroll position. Where the two lists differ in length, the surplus columns are
// ignored.
void ListModel::takeSortMarks(const std::vector<rt::Column>& columns) {
    for (std::size_t i = 0; i < columns_.size() && i < columns.size(); ++i) {
        columns_[i].sort = columns[i].sort;
    }
}

void ListModel::setRows(std::vector<rt::ListRow> rows) {
    // As many rows and cells as before change in place: a reset would drop what the view holds of its rows,
    // the row a press began on among it, so a list that redraws its rows on a press could start no drag.
    if (!rows_.empty() && rows.size() == rows_.size() && widestRow(rows) == widestRow(rows_)) {
        rows_ = std::move(rows);
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
        return;
    }
    beginResetModel();
    rows_ = std::move(rows);
    endResetModel();
}

int ListModel::rowCount(const QModelIndex& parent) const {
    // Rows have no children, so a valid parent has none to count.
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int ListModel::columnCount(const QModelIndex& parent) const {
    if (parent.isValid()) {
        return 0;
    }
    // A list declared without columns shows its rows' cells all the same.
    const std::size_t widest = columns_.empty() ? widestRow(rows_) : columns_.size();
    // At least one column is reported, even with no columns and no cells.
    return static_cast<int>(std::max<std::size_t>(widest, 1));
}

QVariant ListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= static_cast<int>(rows_.size())) {
        return {};
    }
    const auto& cells = rows_[index.row()].cells;
    // With four columns and a row of two cells, the last two places end here and stay blank,
    // without colours.
    if (index.column() >= static_cast<int>(cells.size())) {
        return {};
    }
    const rt::Cell& cell = cells[index.column()];
    switch (role) {
    case Qt::DisplayRole:
        return QString::fromStdString(cell.text);
    case Qt::DecorationRole:
        return cell.icon.empty() ? QVariant() : QVariant(loadIcon(cell.icon));
    case Qt::ForegroundRole:
        return colourVariant(cell.colours.text);
    case Qt::BackgroundRole:
        return colourVariant(cell.colours.background);
    case SelectedTextRole:
        return colourVariant(cell.colours.selectedText);
    case SelectedBackgroundRole:
        return colourVariant(cell.colours.selectedBackground);
    case Qt::TextAlignmentRole:
        // Cells beyond the declared columns, or in a list without any, get the view's default
        // alignment.
        return index.column() < static_cast<int>(columns_.size())
                   ? QVariant(toQtAlignment(columns_[index.column()].align))
                   : QVariant();
    default:
        return {};
    }
}

QVariant ListModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || section < 0 || section >= static_cast<int>(columns_.size())) {
        return {};
    }
    if (role == Qt::DisplayRole) {
        return QString::fromStdString(columns_[section].heading);
    }
    if (role == Qt::TextAlignmentRole) {
        return QVariant(toQtAlignment(columns_[section].headingAlign));
    }
    return {};
}

Qt::ItemFlags ListModel::flags(const QModelIndex& index) const {
    if (!index.isValid()) {
        // The invalid index stands for the space outside the rows; this lets something be dropped
        // there, even on an empty list.
        return Qt::ItemIsDropEnabled;
    }
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled | Qt::ItemIsDropEnabled;
}

} // namespace qtview
