/*
 * Measures text from built-in width tables instead of installed fonts. A report font is first
 * reduced to one of twelve standard fonts, and the UTF-8 text is converted to code-page bytes;
 * each byte then looks up its width in thousandths of the font size. Sums stay in that unit until
 * the end, where they are converted to thousandths of an inch. The order of the StandardFont
 * enumerators carries meaning here: the font choice, the name table and the ascent all calculate
 * with it or compare against it.
 */
#include "platform/pages/FontMetrics.h"

#include "platform/core/Cp1252.h"

#include <array>
#include <cctype>
#include <string>

namespace pages {

namespace {

// Advance widths in thousandths of the font size for the bytes 32 to 255 of the code page (0 where the code
// page assigns no character), from the published metrics of the standard Type 1 fonts. The oblique
// Helvetica shares the upright widths; every Courier is 600 throughout.
using WidthTable = std::array<short, 224>;

// The first entry belongs to byte 32, the space. "A" is byte 65, so its width is entry 33, which
// is 667.
constexpr WidthTable kHelvetica = {
    278, 278, 355, 556, 556, 889,  667,  191,  333, 333, 389,  584, 278, 333,  278,  278, 556, 556, 556,
    556, 556, 556, 556, 556, 556,  556,  278,  278, 584, 584,  584, 556, 1015, 667,  667, 722, 722, 667,
    611, 778, 722, 278, 500, 667,  556,  833,  722, 778, 667,  778, 722, 667,  611,  722, 667, 944, 667,
    667, 611, 278, 278, 278, 469,  556,  333,  556, 556, 500,  556, 556, 278,  556,  556, 222, 222, 500,
    222, 833, 556, 556, 556, 556,  333,  500,  278, 556, 500,  722, 500, 500,  500,  334, 260, 334, 584,
    0,   556, 0,   222, 556, 333,  1000, 556,  556, 333, 1000, 667, 333, 1000, 0,    611, 0,   0,   222,
    222, 333, 333, 350, 556, 1000, 333,  1000, 500, 333, 944,  0,   500, 667,  278,  333, 556, 556, 556,
    556, 260, 556, 333, 737, 370,  556,  584,  333, 737, 333,  400, 584, 333,  333,  333, 556, 537, 278,
    333, 333, 365, 556, 834, 834,  834,  611,  667, 667, 667,  667, 667, 667,  1000, 722, 667, 667, 667,
    667, 278, 278, 278, 278, 722,  722,  778,  778, 778, 778,  778, 584, 778,  722,  722, 722, 722, 667,
    667, 611, 556, 556, 556, 556,  556,  556,  889, 500, 556,  556, 556, 556,  278,  278, 278, 278, 556,
    556, 556, 556, 556, 556, 556,  584,  611,  556, 556, 556,  556, 500, 556,  500,
};
// Serves both the upright and the oblique bold face, as the table above does for the regular
// weight.
constexpr WidthTable kHelveticaBold = {
    278, 333, 474, 556, 556, 889,  722,  238,  333, 333, 389,  584, 278, 333,  278,  278, 556, 556, 556,
    556, 556, 556, 556, 556, 556,  556,  333,  333, 584, 584,  584, 611, 975,  722,  722, 722, 722, 667,
    611, 778, 722, 278, 556, 722,  611,  833,  722, 778, 667,  778, 722, 667,  611,  722, 667, 944, 667,
    667, 611, 333, 278, 333, 584,  556,  333,  556, 611, 556,  611, 556, 333,  611,  611, 278, 278, 556,
    278, 889, 611, 611, 611, 611,  389,  556,  333, 611, 556,  778, 556, 556,  500,  389, 280, 389, 584,
    0,   556, 0,   278, 556, 500,  1000, 556,  556, 333, 1000, 667, 333, 1000, 0,    611, 0,   0,   278,
    278, 500, 500, 350, 556, 1000, 333,  1000, 556, 333, 944,  0,   500, 667,  278,  333, 556, 556, 556,
    556, 280, 556, 333, 737, 370,  556,  584,  333, 737, 333,  400, 584, 333,  333,  333, 611, 556, 278,
    333, 333, 365, 556, 834, 834,  834,  611,  722, 722, 722,  722, 722, 722,  1000, 722, 667, 667, 667,
    667, 278, 278, 278, 278, 722,  722,  778,  778, 778, 778,  778, 584, 778,  722,  722, 722, 722, 667,
    667, 611, 556, 556, 556, 556,  556,  556,  889, 556, 556,  556, 556, 556,  278,  278, 278, 278, 611,
    611, 611, 611, 611, 611, 611,  584,  611,  611, 611, 611,  611, 556, 611,  556,
};
constexpr WidthTable kTimesRoman = {
    250, 333, 408, 500, 500, 833,  778,  180, 333, 333, 500,  564, 250, 333, 250, 278, 500, 500, 500,
    500, 500, 500, 500, 500, 500,  500,  278, 278, 564, 564,  564, 444, 921, 722, 667, 667, 722, 611,
    556, 722, 722, 333, 389, 722,  611,  889, 722, 722, 556,  722, 667, 556, 611, 722, 722, 944, 722,
    722, 611, 333, 278, 333, 469,  500,  333, 444, 500, 444,  500, 444, 333, 500, 500, 278, 278, 500,
    278, 778, 500, 500, 500, 500,  333,  389, 278, 500, 500,  722, 500, 500, 444, 480, 200, 480, 541,
    0,   500, 0,   333, 500, 444,  1000, 500, 500, 333, 1000, 556, 333, 889, 0,   611, 0,   0,   333,
    333, 444, 444, 350, 500, 1000, 333,  980, 389, 333, 722,  0,   444, 722, 250, 333, 500, 500, 500,
    500, 200, 500, 333, 760, 276,  500,  564, 333, 760, 333,  400, 564, 300, 300, 333, 500, 453, 250,
    333, 300, 310, 500, 750, 750,  750,  444, 722, 722, 722,  722, 722, 722, 889, 667, 611, 611, 611,
    611, 333, 333, 333, 333, 722,  722,  722, 722, 722, 722,  722, 564, 722, 722, 722, 722, 722, 722,
    556, 500, 444, 444, 444, 444,  444,  444, 667, 444, 444,  444, 444, 444, 278, 278, 278, 278, 500,
    500, 500, 500, 500, 500, 500,  564,  500, 500, 500, 500,  500, 500, 500, 500,
};
constexpr WidthTable kTimesBold = {
    250, 333, 555, 500, 500, 1000, 833,  278,  333, 333, 500,  570, 250, 333,  250,  278, 500, 500,  500,
    500, 500, 500, 500, 500, 500,  500,  333,  333, 570, 570,  570, 500, 930,  722,  667, 722, 722,  667,
    611, 778, 778, 389, 500, 778,  667,  944,  722, 778, 611,  778, 722, 556,  667,  722, 722, 1000, 722,
    722, 667, 333, 278, 333, 581,  500,  333,  500, 556, 444,  556, 444, 333,  500,  556, 278, 333,  556,
    278, 833, 556, 500, 556, 556,  444,  389,  333, 556, 500,  722, 500, 500,  444,  394, 220, 394,  520,
    0,   500, 0,   333, 500, 500,  1000, 500,  500, 333, 1000, 556, 333, 1000, 0,    667, 0,   0,    333,
    333, 500, 500, 350, 500, 1000, 333,  1000, 389, 333, 722,  0,   444, 722,  250,  333, 500, 500,  500,
    500, 220, 500, 333, 747, 300,  500,  570,  333, 747, 333,  400, 570, 300,  300,  333, 556, 540,  250,
    333, 300, 330, 500, 750, 750,  750,  500,  722, 722, 722,  722, 722, 722,  1000, 722, 667, 667,  667,
    667, 389, 389, 389, 389, 722,  722,  778,  778, 778, 778,  778, 570, 778,  722,  722, 722, 722,  722,
    611, 556, 500, 500, 500, 500,  500,  500,  722, 444, 444,  444, 444, 444,  278,  278, 278, 278,  500,
    556, 500, 500, 500, 500, 500,  570,  500,  556, 556, 556,  556, 500, 556,  500,
};
// Unlike Helvetica, Times needs separate tables for its slanted faces, because their widths
// differ: "A" is 611 here but 722 in the upright table.
constexpr WidthTable kTimesItalic = {
    250,  333, 420, 500, 500, 833, 778, 214, 333, 333, 500, 675, 250, 333, 250, 278, 500, 500, 500, 500, 500,
    500,  500, 500, 500, 500, 333, 333, 675, 675, 675, 500, 920, 611, 611, 667, 722, 611, 611, 722, 722, 333,
    444,  667, 556, 833, 667, 722, 611, 722, 611, 500, 556, 722, 611, 833, 611, 556, 556, 389, 278, 389, 422,
    500,  333, 500, 500, 444, 500, 444, 278, 500, 500, 278, 278, 444, 278, 722, 500, 500, 500, 500, 389, 389,
    278,  500, 444, 667, 444, 444, 389, 400, 275, 400, 541, 0,   500, 0,   333, 500, 556, 889, 500, 500, 333,
    1000, 500, 333, 944, 0,   556, 0,   0,   333, 333, 556, 556, 350, 500, 889, 333, 980, 389, 333, 667, 0,
    389,  556, 250, 389, 500, 500, 500, 500, 275, 500, 333, 760, 276, 500, 675, 333, 760, 333, 400, 675, 300,
    300,  333, 500, 523, 250, 333, 300, 310, 500, 750, 750, 750, 500, 611, 611, 611, 611, 611, 611, 889, 667,
    611,  611, 611, 611, 333, 333, 333, 333, 722, 667, 722, 722, 722, 722, 722, 675, 722, 722, 722, 722, 722,
    556,  611, 500, 500, 500, 500, 500, 500, 500, 667, 444, 444, 444, 444, 444, 278, 278, 278, 278, 500, 500,
    500,  500, 500, 500, 500, 675, 500, 500, 500, 500, 500, 444, 500, 444,
};
constexpr WidthTable kTimesBoldItalic = {
    250, 389, 555, 500, 500, 833,  778,  278,  333, 333, 500,  570, 250, 333, 250, 278, 500, 500, 500,
    500, 500, 500, 500, 500, 500,  500,  333,  333, 570, 570,  570, 500, 832, 667, 667, 667, 722, 667,
    667, 722, 778, 389, 500, 667,  611,  889,  722, 722, 611,  722, 667, 556, 611, 722, 667, 889, 667,
    611, 611, 333, 278, 333, 570,  500,  333,  500, 500, 444,  500, 444, 333, 500, 556, 278, 278, 500,
    278, 778, 556, 500, 500, 500,  389,  389,  278, 556, 444,  667, 500, 444, 389, 348, 220, 348, 570,
    0,   500, 0,   333, 500, 500,  1000, 500,  500, 333, 1000, 556, 333, 944, 0,   611, 0,   0,   333,
    333, 500, 500, 350, 500, 1000, 333,  1000, 389, 333, 722,  0,   389, 611, 250, 389, 500, 500, 500,
    500, 220, 500, 333, 747, 266,  500,  606,  333, 747, 333,  400, 570, 300, 300, 333, 576, 500, 250,
    333, 300, 300, 500, 750, 750,  750,  500,  667, 667, 667,  667, 667, 667, 944, 667, 667, 667, 667,
    667, 389, 389, 389, 389, 722,  722,  722,  722, 722, 722,  722, 570, 722, 722, 722, 722, 722, 611,
    611, 500, 500, 500, 500, 500,  500,  500,  722, 444, 444,  444, 444, 444, 278, 278, 278, 278, 500,
    556, 500, 500, 500, 500, 500,  570,  500,  556, 556, 556,  556, 444, 500, 444,
};

constexpr int kCourierWidth = 600;

// Picks the table for a font. Null stands for the Courier styles, which have one width for every
// byte and so no table; glyphWidth turns it into that fixed width. A new proportional font needs
// its own case, or it would silently measure as Courier.
const WidthTable* widthTable(StandardFont font) {
    switch (font) {
    case StandardFont::Helvetica:
    case StandardFont::HelveticaOblique:
        return &kHelvetica;
    case StandardFont::HelveticaBold:
    case StandardFont::HelveticaBoldOblique:
        return &kHelveticaBold;
    case StandardFont::TimesRoman:
        return &kTimesRoman;
    case StandardFont::TimesBold:
        return &kTimesBold;
    case StandardFont::TimesItalic:
        return &kTimesItalic;
    case StandardFont::TimesBoldItalic:
        return &kTimesBoldItalic;
    default:
        return nullptr;
    }
}

// Only the text is folded to lower case, so the start must be passed in lower case already: "TIMES
// New Roman" matches "times", but nothing would match "Times".
bool startsWithCaseBlind(std::string_view text, std::string_view start) {
    if (text.size() < start.size())
        return false;
    for (std::size_t i = 0; i < start.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[i])) != start[i])
            return false;
    return true;
}

// Width of code-page bytes in thousandths of the font size.
long widthOfBytes(StandardFont font, std::string_view bytes) {
    // The sum is left unrounded for the caller. "Hi" in Helvetica gives 722 + 222 = 944.
    long total = 0;
    for (const char c : bytes)
        total += glyphWidth(font, static_cast<unsigned char>(c));
    return total;
}

// Thousandths of the font size to thousandths of an inch.
int toInch(long emWidth, int size) {
    // A point is 1/72 inch, so the thousandths in the width and in the result cancel out and only
    // the division by 72 remains. Adding 36, half the divisor, rounds a non-negative value to the
    // nearest unit: 667 at size 10 is 6670 / 72 = 92.6, and (6670 + 36) / 72 gives 93.
    return static_cast<int>((emWidth * size + 36) / 72);
}

} // namespace

StandardFont standardFont(const ReportFont& font) {
    // Each family takes four consecutive enumerators in the order plain, bold, italic, bold
    // italic, and the families start at 0, 4 and 8. Bold italic "Times New Roman" is thus 4 + 1 +
    // 2 = 7, TimesBoldItalic. Reordering the enumerators would make the cast below pick wrong
    // fonts. A face that matches neither prefix, an empty one included, stays in family 0,
    // Helvetica.
    const int style = (font.bold ? 1 : 0) + (font.italic ? 2 : 0);
    int family = 0;
    if (startsWithCaseBlind(font.face, "times"))
        family = 4;
    else if (startsWithCaseBlind(font.face, "courier"))
        family = 8;
    return static_cast<StandardFont>(family + style);
}

std::string_view baseFontName(StandardFont font) {
    // Indexed by the enumerator's value, so the names must stay in the enum's order. The returned
    // view points to static text and remains valid after the call.
    static constexpr std::array<std::string_view, kStandardFontCount> kNames{
        "Helvetica",   "Helvetica-Bold", "Helvetica-Oblique", "Helvetica-BoldOblique",
        "Times-Roman", "Times-Bold",     "Times-Italic",      "Times-BoldItalic",
        "Courier",     "Courier-Bold",   "Courier-Oblique",   "Courier-BoldOblique"};
    return kNames[static_cast<std::size_t>(font)];
}

int glyphWidth(StandardFont font, unsigned char byte) {
    const WidthTable* table = widthTable(font);
    // This test comes before the one for control bytes, so Courier gives 600 even for a byte below
    // 32, where the other fonts give 0.
    if (table == nullptr)
        return kCourierWidth;
    if (byte < 32)
        return 0;
    // The check above keeps the index from going negative, and the highest byte, 255, reaches
    // entry 223, the last of 224.
    return (*table)[byte - 32];
}

int textWidth(const ReportFont& font, std::string_view utf8) {
    // Rounding happens once, for the whole text, so the widths of its parts need not add up to it.
    // In Helvetica at size 10, "a" measures 77 but "aaa" measures 232, not 231. Measure a whole
    // run in one call where its end position matters.
    return toInch(widthOfBytes(standardFont(font), core::cp1252FromUtf8(utf8)), font.size);
}

int lineHeight(const ReportFont& font) {
    // A line is 1.2 times the font size, converted from points to thousandths of an inch. The
    // division cuts off instead of rounding: size 12 gives exactly 200, size 10 gives 166 from
    // 166.7.
    return font.size * 1200 / 72;
}

int ascent(const ReportFont& font) {
    // The comparison relies on the four Courier styles being the last enumerators. Times faces
    // share the 718 used for Helvetica. At size 12 the baseline lies 120 below the top of the
    // line, or 105 for Courier.
    return toInch(standardFont(font) >= StandardFont::Courier ? 629 : 718, font.size);
}

// Adds up widths until the next character would cross the limit. The result counts characters, not
// UTF-8 bytes, so it cannot serve as an offset into the text when that holds anything beyond
// ASCII. An empty text or a negative width gives 0.
std::size_t fittingCharacters(const ReportFont& font, std::string_view utf8, int width) {
    // One code-page byte stands for each character of the text, so counting bytes counts characters.
    const std::string bytes = core::cp1252FromUtf8(utf8);
    const StandardFont standard = standardFont(font);
    // Multiplying the width by 72 here, instead of dividing every sum by it, keeps the test exact
    // in whole numbers. For "aaaa" in Helvetica at size 10 and a width of 200, the limit is 14400;
    // the sums run 5560, 11120, 16680, so two characters fit.
    const long limit = static_cast<long>(width) * 72;
    long used = 0;
    std::size_t fitting = 0;
    for (const char c : bytes) {
        used += static_cast<long>(glyphWidth(standard, static_cast<unsigned char>(c))) * font.size;
        // A character that ends exactly on the limit still fits.
        if (used > limit)
            break;
        ++fitting;
    }
    return fitting;
}

} // namespace pages
