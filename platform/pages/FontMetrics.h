// Widths of the standard fonts, so that a report lays out the same on every machine whatever fonts are
// installed, and the PDF, the preview and the printer agree on where each text ends.
//
// A report's face is drawn with the standard font of its family: "Times..." faces with Times, "Courier..."
// with Courier, every other face (Arial, MS Sans Serif ...) with Helvetica, whose widths Arial shares.
// Texts are measured in the one-byte Western code page the PDF fonts are encoded in; a character the code
// page lacks measures as "?", which is what the PDF shows for it.
#pragma once

#include "platform/pages/PageTypes.h"

#include <cstddef>
#include <string_view>

namespace pages {

enum class StandardFont {
    Helvetica,
    HelveticaBold,
    HelveticaOblique,
    HelveticaBoldOblique,
    TimesRoman,
    TimesBold,
    TimesItalic,
    TimesBoldItalic,
    Courier,
    CourierBold,
    CourierOblique,
    CourierBoldOblique,
};
inline constexpr int kStandardFontCount = 12;

StandardFont standardFont(const ReportFont& font);
// The font's PostScript name ("Helvetica-Bold"), as a PDF names it.
std::string_view baseFontName(StandardFont font);

// Advance width of one byte of the code page, in thousandths of the font's size.
int glyphWidth(StandardFont font, unsigned char byte);

// In thousandths of an inch.
int textWidth(const ReportFont& font, std::string_view utf8);
int lineHeight(const ReportFont& font);
int ascent(const ReportFont& font); // from the top of a line to its baseline

// The number of characters of the text, from its start, that fit in the width.
std::size_t fittingCharacters(const ReportFont& font, std::string_view utf8, int width);

} // namespace pages
