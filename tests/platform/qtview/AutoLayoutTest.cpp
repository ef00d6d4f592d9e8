// The automatic layout on a screen smaller than the window would be (a large application font): lists,
// fields and texts narrow to the screen, the button row wraps, and columns are only as many as fit across.
#include "platform/qtview/AutoLayout.h"
#include "platform/runtime/WindowSpec.h"

#include <gtest/gtest.h>

#include <set>

namespace {

// Fixed metrics keep the results independent of the fonts installed. A horizontal dialog unit is a
// quarter of the average character width, so 400 units come to 400 * 10 / 4 = 1000 pixels.
constexpr rt::FontMetrics kMetrics{.averageCharWidth = 10, .charHeight = 20};
constexpr int kLineHeight = 20;

// The layout returns its rectangles by control number, so the controls have to be numbered before
// they are laid out.
rt::WindowState windowOf(const std::vector<rt::ControlSpec>& controls) {
    rt::WindowState window;
    window.controls = rt::numberControls(controls);
    return window;
}

// Sizes as a widget would ask for them: a text one line of ten pixels a letter, a button 100 wide.
struct Widgets {
    // Only a reference: the window must outlive this object, so the tests declare it first.
    const rt::WindowState& window;

    QSize hint(int number) const {
        const rt::Control& control = *window.find(number);
        switch (control.kind) {
        case rt::ControlKind::Button:
            return {100, 30};
        case rt::ControlKind::String:
        case rt::ControlKind::Prompt:
        case rt::ControlKind::Group:
            return {static_cast<int>(control.text.size()) * 10, kLineHeight};
        default:
            return {60, 24};
        }
    }

    int wrapped(int number, int width) const {
        const int wide = static_cast<int>(window.find(number)->text.size()) * 10;
        // Rounds up to whole lines: 150 letters are 1500 pixels wide, which at a width of 400
        // gives (1500 + 399) / 400 = 4 lines, 80 pixels high. The width must be above zero.
        return (wide + width - 1) / width * kLineHeight;
    }

    // The layout knows no widgets. It asks for sizes through the two callbacks, so the tests need
    // no real window.
    std::map<int, QRect> layOut(QSize room) const {
        return qtview::autoLayout(
            window, [this](int number) { return hint(number); },
            [this](int number, int width) { return wrapped(number, width); }, kMetrics, room);
    }
};

QRect rectOf(const std::map<int, QRect>& rects, const rt::WindowState& window, const std::string& useName) {
    // at() throws for a control the layout left out, so a missing rectangle fails the test instead
    // of passing as an empty one.
    return rects.at(window.find(useName)->number);
}

TEST(AutoLayoutOnASmallScreen, AWideListNarrowsAndTheButtonRowWrapsWithinTheScreen) {
    std::vector<rt::ControlSpec> controls{rt::list("?LIST").columns({{.heading = "Name", .width = 200},
                                                                      {.heading = "Address", .width = 200}})};
    std::vector<std::string> buttons;
    for (int i = 1; i <= 8; ++i) {
        buttons.push_back("?BUTTON" + std::to_string(i));
        controls.push_back(rt::button(buttons.back(), "Button"));
    }
    const rt::WindowState window = windowOf(controls);
    const Widgets widgets{window};

    // A default QSize is invalid, and the layout is expected to take it as a screen without
    // limits.
    const auto unlimited = widgets.layOut({});
    EXPECT_GE(rectOf(unlimited, window, "?LIST").width(), 1000) << "the columns' own width, 400 units";
    // Buttons of one row share their top edge, as they are equally high, so the number of
    // different tops is the number of rows.
    std::set<int> rows;
    for (const std::string& button : buttons) {
        rows.insert(rectOf(unlimited, window, button).top());
    }
    EXPECT_EQ(rows.size(), 1u) << "one row of buttons where the screen has room";

    // Eight buttons of 100 need at least 800 pixels, so no more than six can stand side by side
    // here.
    constexpr int kScreenWidth = 600;
    // The height is ample, so only the width forces a change.
    const auto narrow = widgets.layOut({kScreenWidth, 2000});
    EXPECT_LE(rectOf(narrow, window, "?LIST").right(), kScreenWidth);
    rows.clear();
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        const QRect button = rectOf(narrow, window, buttons[i]);
        EXPECT_LE(button.right(), kScreenWidth) << buttons[i];
        EXPECT_GT(button.top(), rectOf(narrow, window, "?LIST").bottom()) << buttons[i];
        // Comparing with the earlier buttons alone is enough to check each pair once.
        for (std::size_t j = 0; j < i; ++j) {
            EXPECT_FALSE(button.intersects(rectOf(narrow, window, buttons[j]))) << buttons[i] << " " << buttons[j];
        }
        rows.insert(button.top());
    }
    EXPECT_GT(rows.size(), 1u);
}

TEST(AutoLayoutOnASmallScreen, GroupsFlowIntoNoMoreColumnsThanFitAcross) {
    std::vector<rt::ControlSpec> controls;
    for (int i = 1; i <= 6; ++i) {
        const std::string n = std::to_string(i);
        controls.push_back(rt::group("?GROUP" + n, "Group",
                                     {rt::prompt("?PROMPT" + n, "Field"), rt::entry("?FIELD" + n, "@s30")}));
    }
    const rt::WindowState window = windowOf(controls);
    const Widgets widgets{window};
    // Groups in one column share their left edge, so the different left edges count the columns.
    const auto columnsOf = [&](const std::map<int, QRect>& rects) {
        std::set<int> lefts;
        for (int i = 1; i <= 6; ++i) {
            lefts.insert(rectOf(rects, window, "?GROUP" + std::to_string(i)).left());
        }
        return lefts.size();
    };

    // Too short for the six groups one under another.
    EXPECT_GT(columnsOf(widgets.layOut({2000, 200})), 1u);
    // Too narrow for two columns: one, which the window then scrolls.
    const auto narrow = widgets.layOut({500, 200});
    // The room is as short as before, which alone would call for more columns; the narrow width
    // has to win over it.
    EXPECT_EQ(columnsOf(narrow), 1u);
    for (int i = 1; i <= 6; ++i) {
        EXPECT_LE(rectOf(narrow, window, "?GROUP" + std::to_string(i)).right(), 500);
    }
}

TEST(AutoLayoutOnASmallScreen, ATextWiderThanTheScreenWrapsOntoMoreLines) {
    // 150 letters make 1500 pixels: one line in a screen of 2000, but at least three in one of
    // 600.
    const std::string tip(150, 'x');
    const rt::WindowState window = windowOf({rt::label("?SHORT", "Short"), rt::label("?TIP", tip),
                                             rt::label("?AFTER", "After")});
    const Widgets widgets{window};

    const auto wide = widgets.layOut({2000, 2000});
    EXPECT_EQ(rectOf(wide, window, "?TIP").size(), QSize(1500, kLineHeight));

    const auto narrow = widgets.layOut({600, 2000});
    const QRect wrapped = rectOf(narrow, window, "?TIP");
    EXPECT_LE(wrapped.right(), 600);
    // The height is checked against the width the layout really chose, so the test need not know
    // the margins. At the full 600 it would be (1500 + 599) / 600 = 3 lines, 60 pixels.
    EXPECT_EQ(wrapped.height(), widgets.wrapped(window.find("?TIP")->number, wrapped.width()));
    EXPECT_GT(wrapped.height(), kLineHeight);
    EXPECT_GT(rectOf(narrow, window, "?AFTER").top(), wrapped.bottom()) << "the next text stands below it";
    EXPECT_EQ(rectOf(narrow, window, "?SHORT").size(), QSize(50, kLineHeight)) << "a text that fits keeps its size";
}

} // namespace
