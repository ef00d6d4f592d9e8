// A text control with no background of its own shows the picture behind it around its text (a note over its
// wallpaper), and takes a background again when given a colour.
#include "platform/runtime/Window.h"

#include "tests/platform/qtview/QtViewFixture.h"
#include "tests/support/TempDataFolder.h"

#include <QImage>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

namespace qtview_test {
namespace {

// 65535 is 0x00FFFF. Blue is the highest of the three bytes here, the reverse of Qt's QRgb, where
// the same number would be cyan.
constexpr rt::Colour kYellow = 65535;

// The picture fills the whole 160 by 100 window, so wherever a text paints no background, the
// picture's colour has to appear. ?NOTE and ?LINE become different Qt widgets, a QPlainTextEdit
// and a QLineEdit, and both are put to the test. The button gives the two a colour while the
// window is open.
void RunNoteOverPicture(const std::string& picture) {
    const rt::WindowSpec spec{.procedure = "NoteOverPicture",
                              .caption = "Note Over Picture",
                              .position = {40, 32, 160, 100},
                              .controls = {rt::image("?IASKIN", picture).at(0, 0, 160, 100),
                                           rt::text("?NOTE")
                                               .multiLine()
                                               .value("Call the garage")
                                               .at(8, 8, 140, 40)
                                               .colours({.background = rt::kTransparent}),
                                           rt::entry("?LINE", "@s20")
                                               .value("Line")
                                               .at(8, 56, 140, 12)
                                               .colours({.background = rt::kTransparent}),
                                           rt::button("?COLOUR", "Colour").at(8, 80, 40, 14)}};
    rt::Window window(spec);
    while (auto event = window.accept()) {
        if (event->is(rt::event::Accepted, "?COLOUR")) {
            window.setColours("?NOTE", {.background = kYellow});
            window.setColours("?LINE", {.background = kYellow});
        }
    }
}

class TransparentTextTest : public QtViewFixture {
protected:
    void SetUp() override {
        // One solid colour, so a pixel can be compared exactly, wherever it is taken and however
        // the picture is scaled.
        QImage red(32, 32, QImage::Format_RGB32);
        red.fill(Qt::red);
        const std::string picture = folder.file("red.png").string();
        ASSERT_TRUE(red.save(QString::fromStdString(picture), "PNG"));
        // The file has to be written before the window that loads it starts. The path is captured
        // by value because the procedure goes on using it after SetUp has returned.
        start([picture] { RunNoteOverPicture(picture); });
        note = window("NoteOverPicture");
        ASSERT_NE(note, nullptr);
    }

    // The colour on the screen near the bottom right corner of a control, clear of its text.
    QColor shownInside(QWidget* control) {
        // The whole window is grabbed, not the control: the picture is another widget behind it
        // and would be absent from a grab of the control alone. The point is therefore mapped to
        // the window. In a control 100 by 40 it lies at (96, 36), far enough in to miss the edge.
        const QImage shot = note->grab().toImage();
        const QPoint corner = control->mapTo(note, QPoint(control->width() - 4, control->height() - 4));
        return shot.pixelColor(corner);
    }

    testing_support::TempDataFolder folder;
    QWidget* note = nullptr;
};

TEST_F(TransparentTextTest, PictureShowsThroughTextsWithoutABackgroundUntilOneIsGiven) {
    auto* text = control<QPlainTextEdit>(note, "?NOTE");
    auto* line = control<QLineEdit>(note, "?LINE");
    ASSERT_TRUE(text && line);
    EXPECT_EQ(shownInside(text), QColor(Qt::red));
    EXPECT_EQ(shownInside(line), QColor(Qt::red));
    // The text itself has to be intact, not only its background gone.
    EXPECT_EQ(text->toPlainText(), "Call the garage");

    QTest::mouseClick(control<QPushButton>(note, "?COLOUR"), Qt::LeftButton);
    // The colours are set by the window's loop in answer to the click, so they can be checked only
    // after it has settled.
    ASSERT_TRUE(settle());
    EXPECT_EQ(shownInside(text), QColor(Qt::yellow));
    EXPECT_EQ(shownInside(line), QColor(Qt::yellow));
    EXPECT_NE(text->frameStyle(), QFrame::NoFrame) << "its frame comes back with its colour";
}

} // namespace
} // namespace qtview_test
