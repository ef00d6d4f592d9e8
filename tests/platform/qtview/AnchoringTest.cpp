// Where anchored controls stand as their window grows or shrinks from the size it opened at: a control kept
// to its start squeezes in proportion in a smaller window, so a row of them still fits; and the least client
// area that keeps each control whole.
#include "platform/qtview/Anchoring.h"

#include <gtest/gtest.h>

namespace qtview_test {
namespace {

TEST(Anchoring, ControlsMoveStretchScaleOrSqueezeWithTheClientArea) {
    using enum rt::Anchor;
    struct Case {
        const char* name;
        rt::Anchors anchors;
        QSize now;
        QRect expected;
    };
    const QRect declared(10, 100, 40, 20);
    const QSize opened(200, 150);
    const QSize larger(400, 200);  // 200 wider, 50 taller
    const QSize smaller(150, 120); // three quarters as wide, four fifths as tall
    const Case cases[] = {
        {"larger, left and top", {}, larger, declared},
        {"larger, bottom, scaled across", {Scale, End}, larger, QRect(20, 150, 80, 20)},
        {"larger, stretched both ways", {Stretch, Stretch}, larger, QRect(10, 100, 240, 70)},
        {"larger, right, top", {End, Start}, larger, QRect(210, 100, 40, 20)},
        {"smaller, kept to the start both ways", {Start, Start}, smaller, QRect(8, 80, 30, 16)},
        {"smaller, scaled both ways", {Scale, Scale}, smaller, QRect(8, 80, 30, 16)},
        {"smaller, kept to the far edges", {End, End}, smaller, QRect(-40, 70, 40, 20)},
        {"smaller than the margins, stretched", {Stretch, Stretch}, QSize(50, 50), QRect(10, 100, 0, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(qtview::anchoredPlace(declared, c.anchors, opened, c.now), c.expected);
    }
}

TEST(Anchoring, TheLeastClientAreaKeepsEveryControlWholeAndInside) {
    using enum rt::Anchor;
    const QSize opened(400, 300);
    const QSize least(40, 20);
    struct Case {
        const char* name;
        qtview::LeastPlace control;
        QSize expected;
    };
    const Case cases[] = {
        {"squeezed to its least size", {QRect(200, 200, 80, 40), {Start, Scale}, least}, QSize(200, 150)},
        {"already at its least size", {QRect(200, 200, 40, 20), {Scale, Start}, least}, opened},
        {"kept to the far edges", {QRect(300, 250, 80, 40), {End, End}, least}, QSize(100, 50)},
        {"stretched down to its least size",
         {QRect(10, 10, 300, 200), {Stretch, Stretch}, least},
         QSize(140, 120)},
        {"not anchored", {QRect(20, 30, 80, 40), {}, least, false}, QSize(100, 70)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(qtview::leastClient({c.control}, opened), c.expected);
    }
    EXPECT_EQ(qtview::leastClient({cases[0].control, cases[2].control}, opened), QSize(200, 150))
        << "the control that needs most room sets it";
}

} // namespace
} // namespace qtview_test
