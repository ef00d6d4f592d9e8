// What a window procedure changes in its model shows on the widgets, and the window is laid out in
// dialog units of its font.
#include "platform/qtview/Fonts.h"
#include "platform/runtime/Window.h"

#include "tests/platform/qtview/EveryControlWindow.h"
#include "tests/platform/qtview/QtViewFixture.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>
#include <QTreeView>

namespace qtview_test {
namespace {

// Reads one column from the model, top to bottom, as UTF-8 strings that compare directly with the
// expected vector.
std::vector<std::string> columnTexts(const QTreeView& list, int column) {
    std::vector<std::string> texts;
    for (int row = 0; row < list.model()->rowCount(); ++row) {
        texts.push_back(list.model()->index(row, column).data().toString().toStdString());
    }
    return texts;
}

// Starts the same window as the input tests but looks the other way, from the procedure's model to
// the widgets. The journal is only what RunEveryControl needs to write to, so it is not cleared or
// read.
class ModelChangesTest : public QtViewFixture {
protected:
    void SetUp() override {
        start([this] { RunEveryControl(journal); });
        form = window("EveryControl");
        ASSERT_NE(form, nullptr);
    }

    // The "?CHANGE" button makes the procedure alter its model. settle() comes before the caller's
    // checks because they read the widgets, which show the change only once it has been passed on.
    void pressChange() {
        QTest::mouseClick(control<QPushButton>(form, "?CHANGE"), Qt::LeftButton);
        settle();
    }

    Journal journal;
    QWidget* form = nullptr;
};

TEST_F(ModelChangesTest, WindowShowsItsModelWhenItOpens) {
    EXPECT_EQ(form->windowTitle(), "Every Control");
    EXPECT_EQ(control<QLabel>(form, "?NOTE")->text(), "A note");
    // The buddy link is what lets the prompt's accelerator lead to its entry.
    EXPECT_EQ(control<QLabel>(form, "?NAME:Prompt")->buddy(), control<QLineEdit>(form, "?NAME"));
    EXPECT_EQ(control<QLineEdit>(form, "?NAME")->toolTip(), "Who it is for");
    auto* list = control<QTreeView>(form, "?BROWSE:1");
    EXPECT_EQ(columnTexts(*list, 0), (std::vector<std::string>{"Home", "Work"}));
    EXPECT_EQ(list->model()->headerData(1, Qt::Horizontal).toString(), "Items");
    // Only the horizontal flag is tested, so the vertical alignment may be anything.
    EXPECT_TRUE(list->model()->index(0, 1).data(Qt::TextAlignmentRole).value<Qt::Alignment>() &
                Qt::AlignRight);
}

TEST_F(ModelChangesTest, ChangedTextHiddenDisabledAndRowsShowOnTheWidgets) {
    pressChange();
    EXPECT_EQ(control<QLabel>(form, "?NOTE")->text(), "Changed");
    EXPECT_FALSE(control<QCheckBox>(form, "?ACTIVE")->isVisible());
    EXPECT_FALSE(control<QLineEdit>(form, "?NAME")->isEnabled());
    auto* list = control<QTreeView>(form, "?BROWSE:1");
    EXPECT_EQ(columnTexts(*list, 0), (std::vector<std::string>{"Home", "Work", "Garden"}));
    // Qt's rows count from zero, so this is the second row, "Work", still a valid choice after
    // "Garden" was added.
    EXPECT_EQ(list->currentIndex().row(), 1);
    EXPECT_EQ(form->windowTitle(), "Every Control Changed");
    EXPECT_EQ(form->findChild<QLabel*>("zone1")->text(), "Ready");
}

// The expected rectangle goes through the same conversion with the metrics of the window's real
// font, so the test holds whatever font the machine has.
TEST_F(ModelChangesTest, ControlsSitWhereTheirDialogUnitsSayInTheWindowsFont) {
    const rt::FontMetrics metrics = qtview::metricsOf(form->font());
    const rt::PixelRect expected = rt::toPixels({50, 7, 100, 11}, metrics);
    EXPECT_EQ(control<QLineEdit>(form, "?NAME")->geometry(),
              QRect(expected.x, expected.y, expected.width, expected.height));
    // The entry's geometry is relative to its parent, the client area. That area alone measures
    // 330 by 230 units; anything the form puts around it is extra.
    const QWidget* client = control<QLineEdit>(form, "?NAME")->parentWidget();
    EXPECT_EQ(client->size(), QSize(rt::toPixels({0, 0, 330, 230}, metrics).width,
                                    rt::toPixels({0, 0, 330, 230}, metrics).height));
}

// A window whose procedure changes colours, fonts and its own place when asked.
const rt::WindowSpec kLooks{
    .procedure = "Looks",
    .caption = "Looks",
    .position = {40, 32, 120, 60},
    .controls = {rt::label("?TITLE", "Title").at(4, 4, 100, 10),
                 rt::list("?LIST").at(4, 16, 100, 40).columns({{.heading = "Name", .width = 60}}),
                 rt::button("?APPLY", "Apply").at(4, 56, 40, 12)}};

// The rows are set before the first accept(), so they are there when the window shows. The font,
// colour and place change only after "?APPLY", which lets one test look at the rows untouched.
void RunLooks() {
    rt::Window window(kLooks);
    // 255 is 0x0000FF, which is full red in the low byte. 65535 is 0x00FFFF, red and green
    // together, which is yellow. The first row names no colours at all.
    std::vector<rt::ListRow> rows{{{{"Plain"}}}, {{{"Yellow", {.text = 255, .background = 65535}}}}};
    window.setRows("?LIST", rows);
    while (auto event = window.accept()) {
        if (event->is(rt::event::Accepted, "?APPLY")) {
            // The style is one number holding both weight and flags: 700 is the bold weight, and
            // the italic bit is added to it.
            window.setFont("?TITLE", {.size = 14, .style = 700 | rt::kFontItalic});
            window.setColours("?TITLE", {.text = 255});
            // Only the corner moves, from 40,32 to 80,64 in dialog units; the size is given again
            // unchanged.
            window.setPosition({80, 64, 120, 60});
        }
    }
}

TEST_F(ModelChangesTest, ColourNumbersAreRedGreenBlueFromTheLowByte) {
    start(RunLooks);
    QWidget* looks = window("Looks");
    auto* list = control<QTreeView>(looks, "?LIST");
    EXPECT_EQ(list->model()->index(1, 0).data(Qt::BackgroundRole).value<QColor>(), QColor(Qt::yellow));
    EXPECT_EQ(list->model()->index(1, 0).data(Qt::ForegroundRole).value<QColor>(), QColor(Qt::red));
    // An invalid value, unlike white or black, lets the view paint the row in its own colour.
    EXPECT_FALSE(list->model()->index(0, 0).data(Qt::BackgroundRole).isValid()) << "the list's own colour";
}

TEST_F(ModelChangesTest, FontColoursAndPlaceChangedByTheProcedureShow) {
    start(RunLooks);
    QWidget* looks = window("Looks");
    QTest::mouseClick(control<QPushButton>(looks, "?APPLY"), Qt::LeftButton);
    settle();
    auto* title = control<QLabel>(looks, "?TITLE");
    EXPECT_EQ(title->font().pointSize(), 14);
    EXPECT_TRUE(title->font().bold());
    EXPECT_TRUE(title->font().italic());
    EXPECT_EQ(title->palette().color(QPalette::WindowText), QColor(Qt::red));
    // The width and height are zero because only the corner is compared. The metrics come from the
    // window's font, which the larger font of the title does not alter.
    const rt::PixelRect corner = rt::toPixels({80, 64, 0, 0}, qtview::metricsOf(looks->font()));
    EXPECT_EQ(looks->pos(), QPoint(corner.x, corner.y));
}

// A window that writes down where the user put it.
void RunPlaced(Journal& journal) {
    // The window is made resizable because the test also changes its size.
    rt::Window window({.procedure = "Placed",
                       .caption = "Placed",
                       .position = {40, 32, 120, 60},
                       .flags = {.resizable = true},
                       .controls = {rt::button("?OK", "OK").at(4, 4)}});
    while (auto event = window.accept()) {
        if (event->is(rt::event::Sized)) {
            // The place is read from the window when the event arrives and is already in dialog
            // units, so the test can compare whole numbers without converting back.
            const rt::Rect p = window.position();
            journal.add("at " + std::to_string(p.x) + "," + std::to_string(p.y) + " " +
                        std::to_string(p.width) + "x" + std::to_string(p.height));
        }
    }
}

TEST_F(ModelChangesTest, WindowMovedAndResizedByTheUserIsReportedInDialogUnits) {
    Journal journal;
    start([&] { RunPlaced(journal); });
    QWidget* placed = window("Placed");
    const rt::FontMetrics metrics = qtview::metricsOf(placed->font());
    const rt::PixelRect target = rt::toPixels({100, 80, 0, 0}, metrics);
    placed->move(target.x, target.y);
    const QWidget* client = control<QPushButton>(placed, "?OK")->parentWidget();
    const rt::PixelRect bigger = rt::toPixels({0, 0, 160, 80}, metrics);
    // The wanted size is for the client area, so whatever the window has around it is added. If
    // the window were 300x200 with a client of 300x180 and 400x220 were wanted, it would be
    // resized to 400x240.
    placed->resize(placed->size() + QSize(bigger.width, bigger.height) - client->size());
    // The move and the resize may be reported separately, so the test waits for the line that has
    // both and puts up with others before it. On failure it shows the last place reported.
    EXPECT_TRUE(waitUntil([&] { return journal.has("at 100,80 160x80"); }))
        << (journal.lines().empty() ? "nothing reported" : journal.lines().back());
}

} // namespace
} // namespace qtview_test
