// The log entry view as drawn: the watch file's size reads "Size: [ ] GB [ ] MB [ ] KB" on one row, each
// unit right after its own field.
#include "ui/lists/DisplayLogEntry.h"

#include "tests/platform/qtview/ToDoCategoriesFixture.h"

#include <QLabel>
#include <QLineEdit>

namespace qtview_test {
namespace {

using DisplayLogEntryLayout = ToDoCategoriesFixture;

TEST_F(DisplayLogEntryLayout, EachSizeUnitFollowsItsOwnFieldOnOneRow) {
    start(DisplayLogEntry);
    QWidget* view = window("DisplayLogEntry");
    ASSERT_NE(view, nullptr);
    settle();
    const std::vector<std::string> inOrder{"?SIZE:PROMPT", "?GB", "?GB:PROMPT", "?MB",
                                           "?MB:PROMPT",   "?KB", "?KB:PROMPT"};
    std::vector<QRect> rects;
    for (const std::string& name : inOrder) {
        auto* widget = control<QWidget>(view, name);
        ASSERT_NE(widget, nullptr);
        rects.push_back(QRect(widget->mapTo(view, QPoint(0, 0)), widget->size()));
    }
    for (std::size_t i = 1; i < rects.size(); ++i) {
        EXPECT_GT(rects[i].left(), rects[i - 1].right()) << inOrder[i] << " stands right of " << inOrder[i - 1];
        EXPECT_TRUE(rects[i].top() <= rects[0].bottom() && rects[i].bottom() >= rects[0].top())
            << inOrder[i] << " shares the row of \"Size:\"";
    }
    EXPECT_EQ(control<QLabel>(view, "?GB:PROMPT")->text(), "GB");
}

} // namespace
} // namespace qtview_test
