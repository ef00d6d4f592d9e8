// The list's Qt model: rows that change but not in number change in place, so what the view holds of them
// (the row a press began on, from which a drag starts) stays; other changes reset the model.
#include "platform/qtview/ListModel.h"

#include <QPersistentModelIndex>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace qtview_test {
namespace {

std::vector<rt::ListRow> rowsOf(std::vector<std::string> texts, rt::Colour background = rt::kOwnColour) {
    std::vector<rt::ListRow> rows;
    for (std::string& text : texts)
        rows.push_back({{{.text = std::move(text), .colours = {.background = background}}}});
    return rows;
}

TEST(ListModel, RowsRedrawnInTheirNumberKeepWhatTheViewHoldsOfThem) {
    qtview::ListModel model;
    model.setRows(rowsOf({"Description", "Category"}));
    const QPersistentModelIndex pressed = model.index(1, 0);
    QSignalSpy resets(&model, &QAbstractItemModel::modelReset);

    model.setRows(rowsOf({"Description", "Category"}, 0xD77800)); // marked, as a click marks them
    EXPECT_TRUE(pressed.isValid());
    EXPECT_EQ(resets.count(), 0);
    EXPECT_TRUE(model.data(model.index(1, 0), Qt::BackgroundRole).isValid());

    model.setRows(rowsOf({"Description"}));
    EXPECT_FALSE(pressed.isValid()) << "a row fewer: the rows are new";
    EXPECT_EQ(resets.count(), 1);
    EXPECT_EQ(model.rowCount(), 1);
}

} // namespace
} // namespace qtview_test
