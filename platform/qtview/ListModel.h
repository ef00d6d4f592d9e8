// The rows and columns of a list control as a Qt table model: texts (a line break gives a second line),
// per-cell colours and icons, column alignment and headings.
#pragma once

#include "platform/runtime/Control.h"

#include <QAbstractTableModel>

#include <vector>

namespace qtview {

class ListModel final : public QAbstractTableModel {
public:
    // Roles beyond Qt's own: a cell's colours while its row is selected (QColor, unset = the list's own).
    static constexpr int SelectedTextRole = Qt::UserRole + 1;
    static constexpr int SelectedBackgroundRole = Qt::UserRole + 2;

    using QAbstractTableModel::QAbstractTableModel;

    void setColumns(std::vector<rt::Column> columns);
    // Columns that differ only in their sort marks: the marks are taken, the rows and the view stay.
    void takeSortMarks(const std::vector<rt::Column>& columns);
    void setRows(std::vector<rt::ListRow> rows);
    const std::vector<rt::Column>& columns() const { return columns_; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    std::vector<rt::Column> columns_;
    std::vector<rt::ListRow> rows_;
};

} // namespace qtview
