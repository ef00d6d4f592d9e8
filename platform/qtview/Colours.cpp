/*
 * Takes red from the lowest byte, green and blue from the next two, and packs them back the same
 * way; invalid colours become kOwnColour.
 */
#include "platform/qtview/Colours.h"

namespace qtview {

std::optional<QColor> toQColor(rt::Colour colour) {
    if (colour < 0) {
        return std::nullopt;
    }
    return QColor(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF);
}

rt::Colour fromQColor(const QColor& colour) {
    if (!colour.isValid()) {
        return rt::kOwnColour;
    }
    return colour.red() + colour.green() * 256 + colour.blue() * 65536;
}

} // namespace qtview
