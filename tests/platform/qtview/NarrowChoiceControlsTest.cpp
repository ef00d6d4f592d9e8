// Choice controls narrower than what they offer: a drop list's or combo's dropped list shows each entry
// whole, and a spin steps by the step its control gives.
#include "platform/runtime/Window.h"

#include "tests/platform/qtview/QtViewFixture.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QSpinBox>
#include <QTest>

namespace qtview_test {
namespace {

// Runs a small window procedure on the Qt view and checks controls that are only 40 units wide.
// The fixture starts the procedure, waits until its window shows and keeps the widget; each test
// then finds its controls by use name. One test opens the lists and compares the room a row gets
// with the width of its text, the other steps two spins and compares their values.
const std::vector<rt::Choice> kLongChoices{
    {"No Compress", "0"}, {"Compress Second Tree Level", "2"}, {"Append DateTime To File Extension", "3"}};

const rt::WindowSpec kNarrow{.procedure = "Narrow",
                             .caption = "Narrow",
                             .position = {0, 0, 160, 60},
                             .controls = {rt::dropList("?KIND", kLongChoices).at(4, 4, 40, 12),
                                          rt::combo("?TIME", "@s40", kLongChoices).at(50, 4, 40, 12),
                                          rt::spin("?PERCENT", "@n3", 0, 100).step(10).at(4, 24, 40, 12),
                                          rt::spin("?COUNT", "@n3", 0, 100).at(50, 24, 40, 12)}};

// The loop body is empty because accept() itself serves the window; when it returns false, the
// procedure ends.
void RunNarrow() {
    rt::Window window(kNarrow);
    while (window.accept()) {
    }
}

class NarrowChoiceControlsTest : public QtViewFixture {
protected:
    void SetUp() override {
        start(RunNarrow);
        narrow = window("Narrow");
        ASSERT_NE(narrow, nullptr);
    }

    QWidget* narrow = nullptr;
};

TEST_F(NarrowChoiceControlsTest, TheDroppedListShowsEachEntryWhole) {
    for (const char* name : {"?KIND", "?TIME"}) {
        SCOPED_TRACE(name);
        auto* box = control<QComboBox>(narrow, name);
        ASSERT_NE(box, nullptr);
        box->showPopup();
        QAbstractItemView* list = box->view();
        ASSERT_TRUE(waitUntil([list] { return list->isVisible(); }));
        EXPECT_LT(box->width(), list->width()) << "the closed control keeps its own width";
        for (int row = 0; row < box->count(); ++row) {
            // The row's rectangle is cut to the viewport, so a part reached only by scrolling does
            // not count as shown.
            const QRect shown = list->visualRect(list->model()->index(row, 0)) & list->viewport()->rect();
            EXPECT_GE(shown.width(), list->fontMetrics().horizontalAdvance(box->itemText(row)))
                << box->itemText(row).toStdString();
        }
        box->hidePopup();
    }
}

TEST_F(NarrowChoiceControlsTest, ASpinStepsByItsControlsStep) {
    auto* percent = control<QSpinBox>(narrow, "?PERCENT");
    auto* count = control<QSpinBox>(narrow, "?COUNT");
    // Stops before a null pointer is used below; control() has by then reported the missing one.
    ASSERT_TRUE(percent && count);
    percent->stepUp();
    percent->stepUp();
    count->stepUp();
    // Two steps of 10 from 0 make 20, while the other spin's single step makes 1.
    EXPECT_EQ(percent->value(), 20);
    EXPECT_EQ(count->value(), 1) << "without a step of its own a spin steps by one";
}

} // namespace
} // namespace qtview_test
