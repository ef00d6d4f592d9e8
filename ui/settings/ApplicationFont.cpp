/*
 * Converts between the font as kept and the font as the dialog uses it, filling gaps one way and
 * carrying the Disable switch the other.
 */
#include "ui/settings/ApplicationFont.h"

namespace {

// Only -1 means not kept; 0 is a value like any other and stays.
int keptOr(int kept, int frame) {
    return kept == -1 ? frame : kept;
}

} // namespace

rt::Font FontToOffer(const fw::AnyFont& kept, const rt::Font& frame) {
    return {.face = kept.FontName.empty() ? frame.face : kept.FontName,
            .size = keptOr(kept.FontSize, frame.size),
            .colour = keptOr(kept.FontColor, frame.colour),
            .style = keptOr(kept.FontStyle, frame.style),
            .charset = keptOr(kept.FontCharset, frame.charset)};
}

fw::AnyFont FontToKeep(const rt::Font& chosen, const fw::AnyFont& kept) {
    return {.FontName = chosen.face,
            .FontSize = chosen.size,
            .FontColor = chosen.colour,
            .FontStyle = chosen.style,
            .FontCharset = chosen.charset,
            .Disable = kept.Disable};
}
