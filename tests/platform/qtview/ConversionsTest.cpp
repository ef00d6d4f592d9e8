// Colour numbers, fonts, key names and typed texts as the renderer turns them into Qt's terms.
#include "platform/qtview/Colours.h"
#include "platform/qtview/Fonts.h"
#include "platform/qtview/KeyNames.h"
#include "platform/qtview/PictureField.h"

#include <QKeyEvent>

#include <gtest/gtest.h>

namespace qtview_test {
namespace {

TEST(Colours, NumbersAreRedPlusGreenTimes256PlusBlueTimes65536) {
    // Red fills the lowest byte: yellow is 255 + 255 * 256 = 65535, and blue alone is 255 * 65536
    // = 16711680. Each case is checked in both directions, so the two functions must be inverses.
    const struct {
        rt::Colour number;
        QColor colour;
    } cases[] = {{255, Qt::red},      {65280, Qt::green}, {16711680, Qt::blue},
                 {65535, Qt::yellow}, {0, Qt::black},     {16777215, Qt::white}};
    for (const auto& c : cases) {
        EXPECT_EQ(qtview::toQColor(c.number), c.colour) << c.number;
        EXPECT_EQ(qtview::fromQColor(c.colour), c.number) << c.number;
    }
    // This number stands for no colour at all, so the result is empty instead of black, which is
    // 0.
    EXPECT_FALSE(qtview::toQColor(rt::kOwnColour).has_value());
}

TEST(Fonts, StyleCarriesWeightItalicUnderlineAndStrikeOutBothWays) {
    const QFont base("DejaVu Sans", 9);
    // The weight, here 700 for bold, shares one number with the flags, so reading the style back
    // must separate them and then join them again.
    const rt::Font font{.face = "DejaVu Serif",
                        .size = 12,
                        .style = 700 | rt::kFontItalic | rt::kFontUnderline | rt::kFontStrikeOut};
    const QFont qfont = qtview::toQFont(font, base);
    EXPECT_EQ(qfont.family(), "DejaVu Serif");
    EXPECT_EQ(qfont.pointSize(), 12);
    EXPECT_TRUE(qfont.bold() && qfont.italic() && qfont.underline() && qfont.strikeOut());
    // A QFont holds no colour, so the caller hands it over separately and it comes back unchanged
    // in the result.
    EXPECT_EQ(qtview::fromQFont(qfont, 255),
              (rt::Font{.face = "DejaVu Serif", .size = 12, .colour = 255, .style = font.style}));
}

TEST(Fonts, InheritedAttributesComeFromTheParentsFont) {
    const QFont base("DejaVu Sans", 9);
    // A font with nothing set takes both its face and its size from the base font.
    const QFont qfont = qtview::toQFont({}, base);
    EXPECT_EQ(qfont.family(), "DejaVu Sans");
    EXPECT_EQ(qfont.pointSize(), 9);
}

TEST(Fonts, DialogUnitsGrowWithTheFont) {
    // Only the order of the two results is checked, because the pixel values depend on the fonts
    // and screen at hand.
    const rt::FontMetrics small = qtview::metricsOf(QFont("DejaVu Sans", 8));
    const rt::FontMetrics large = qtview::metricsOf(QFont("DejaVu Sans", 16));
    EXPECT_GT(small.averageCharWidth, 0);
    EXPECT_GT(large.averageCharWidth, small.averageCharWidth);
    EXPECT_GT(large.charHeight, small.charHeight);
}

TEST(KeyNames, KeysAreNamedWithTheirModifiers) {
    // Enter on the keypad gets the same name as Return, without a word about the keypad. Qt
    // reports Shift+Tab as a key of its own, Key_Backtab, which must not surface under that name.
    // A modifier pressed alone gives an empty name.
    const struct {
        int key;
        Qt::KeyboardModifiers modifiers;
        const char* name;
    } cases[] = {
        {Qt::Key_H, Qt::ControlModifier, "Ctrl+H"},       {Qt::Key_F3, Qt::NoModifier, "F3"},
        {Qt::Key_Escape, Qt::NoModifier, "Esc"},          {Qt::Key_Return, Qt::NoModifier, "Enter"},
        {Qt::Key_Enter, Qt::KeypadModifier, "Enter"},     {Qt::Key_Backtab, Qt::ShiftModifier, "Shift+Tab"},
        {Qt::Key_Delete, Qt::ShiftModifier, "Shift+Del"}, {Qt::Key_Control, Qt::ControlModifier, ""}};
    for (const auto& c : cases) {
        const QKeyEvent event(QEvent::KeyPress, c.key, c.modifiers);
        EXPECT_EQ(qtview::keyName(event), c.name);
    }
    EXPECT_EQ(qtview::mouseButtonName(Qt::RightButton, Qt::NoModifier), "MouseRight");
}

TEST(PictureField, TypedTextIsShownAsThePictureReadsIt) {
    // No value means that the picture cannot read the text, which differs from the empty string a
    // cleared field gives. Otherwise the text comes back laid out by the picture: "7.5" under
    // @n6.2 gets two decimals and is filled with blanks to six characters, "  7.50".
    const struct {
        const char* picture;
        const char* typed;
        std::optional<std::string> shown;
    } cases[] = {
        {"@s5", "Garden shed", "Garde"},
        {"@s5", "Größe!", "Größe"}, // cut in characters, not bytes
        {"@n6.2", "7.5", "  7.50"},
        {"@n6.2", "seven", std::nullopt},
        {"@D6", "31/10/1959", "31/10/1959"},
        {"@D6", "next week", std::nullopt},
        {"@D6", "  ", ""}, // a cleared date stays cleared
        {"@T1", "5:30", " 5:30"},
        {"", "anything at all", "anything at all"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(qtview::normaliseTyped(core::Picture(c.picture), c.typed), c.shown)
            << c.picture << " " << c.typed;
    }
    // A text picture's length becomes the limit, while a number picture gives 0 and not its width
    // of 6.
    EXPECT_EQ(qtview::typingLimit(core::Picture("@s20")), 20);
    EXPECT_EQ(qtview::typingLimit(core::Picture("@n6.2")), 0);
}

} // namespace
} // namespace qtview_test
