// A list that holds one page of a longer list shows every whole row its height has room for, and a scroll
// bar over the whole list whose moves bring the page there.
#include "tests/platform/qtview/ToDoCategoriesFixture.h"
#include "ui/lists/BrowseToDoCategories.h"

#include <QAbstractItemModel>
#include <QScrollBar>
#include <QTest>
#include <QTreeView>

#include <cstdio>

namespace qtview_test {
namespace {

constexpr int kCategories = 40;

class PagedListScrollBarTest : public ToDoCategoriesFixture {
protected:
    void SetUp() override {
        for (int i = 1; i <= kCategories; ++i) {
            char name[16];
            std::snprintf(name, sizeof name, "Category %02d", i);
            addCategories({name});
        }
        start(BrowseToDoCategories);
        browse = window("BrowseToDoCategories");
        ASSERT_NE(browse, nullptr);
        list = control<QTreeView>(browse, "?BROWSE:1");
        ASSERT_NE(list, nullptr);
    }

    int rowsShown() const { return list->model()->rowCount(); }
    // Whole rows of the list's height, measured as the user sees them.
    int rowsThatFit() const {
        const int rowHeight = list->visualRect(list->model()->index(0, 0)).height();
        return rowHeight > 0 ? list->viewport()->height() / rowHeight : 0;
    }
    QString row(int index) const { return list->model()->index(index, 0).data().toString(); }
    // The vertical scroll bar the user sees beside the rows.
    QScrollBar* scrollBar() const {
        for (auto* bar : list->findChildren<QScrollBar*>()) {
            if (bar->orientation() == Qt::Vertical && bar->isVisible()) {
                return bar;
            }
        }
        return nullptr;
    }
    bool shows(int rows, const QString& first) {
        return waitUntil([&] { return rowsShown() == rows && row(0) == first; });
    }

    QWidget* browse = nullptr;
    QTreeView* list = nullptr;
};

TEST_F(PagedListScrollBarTest, EveryWholeRowThatFitsShowsWithABarOverTheWholeListThatMovesThePage) {
    ASSERT_TRUE(waitUntil([&] { return rowsShown() > 0 && rowsShown() == rowsThatFit(); }))
        << rowsShown() << " rows shown where " << rowsThatFit() << " fit";
    const int page = rowsShown();
    QScrollBar* bar = scrollBar();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->maximum(), kCategories - page);
    EXPECT_EQ(bar->pageStep(), page);
    EXPECT_EQ(bar->value(), 0);

    // A click below the thumb, which stands in the top part of the bar: the next page.
    QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(bar->width() / 2, bar->height() * 3 / 4));
    EXPECT_TRUE(shows(page, QString("Category %1").arg(page + 1, 2, 10, QChar('0'))));
    EXPECT_EQ(bar->value(), page) << "the bar stands where the rows shown are";

    // To the end: the last category on the last line.
    bar->triggerAction(QAbstractSlider::SliderToMaximum);
    EXPECT_TRUE(shows(page, QString("Category %1").arg(kCategories - page + 1)));
    EXPECT_EQ(row(page - 1), QString("Category %1").arg(kCategories));
    EXPECT_EQ(bar->value(), bar->maximum()) << "the bar stands where the rows shown are";

    // One row back with the arrow.
    bar->triggerAction(QAbstractSlider::SliderSingleStepSub);
    EXPECT_TRUE(shows(page, QString("Category %1").arg(kCategories - page)));
}

TEST_F(PagedListScrollBarTest, ATallerWindowOrALargerFontShowsTheRowsThatFitThen) {
    ASSERT_TRUE(waitUntil([&] { return rowsShown() > 0 && rowsShown() == rowsThatFit(); }));
    const int before = rowsShown();
    browse->resize(browse->width(), browse->height() + 120);
    ASSERT_TRUE(waitUntil([&] { return rowsShown() == rowsThatFit(); }));
    EXPECT_GT(rowsShown(), before);
    EXPECT_EQ(scrollBar()->maximum(), kCategories - rowsShown());

    QFont larger = list->font();
    larger.setPointSize(larger.pointSize() * 2);
    list->setFont(larger);
    ASSERT_TRUE(waitUntil([&] { return rowsShown() == rowsThatFit(); }))
        << rowsShown() << " rows shown where " << rowsThatFit() << " fit";
    EXPECT_EQ(scrollBar()->maximum(), kCategories - rowsShown());
}

} // namespace
} // namespace qtview_test
