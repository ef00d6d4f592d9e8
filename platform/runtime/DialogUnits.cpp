/*
 * Converts rectangles between dialog units and pixels by scaling each coordinate with one font
 * measure. Both directions share one rounding helper, and the window variants run the plain
 * conversion twice, once per font, and pick fields from the two results.
 */
#include "platform/runtime/DialogUnits.h"

namespace rt {
namespace {

constexpr int kXUnitsPerChar = 4;
constexpr int kYUnitsPerChar = 8;

int scaleRounded(int value, int multiplier, int divisor) {
    // Font metrics start at zero and become the divisor on the way back to dialog units, so this
    // avoids a division by zero.
    if (divisor <= 0) {
        return 0;
    }
    const long long product = static_cast<long long>(value) * multiplier;
    const long long half = divisor / 2;
    // Halves round away from zero, alike on both sides: 10 units at a character width of 7 give
    // (70 + 2) / 4 = 18, and -10 units give -18.
    return static_cast<int>(product >= 0 ? (product + half) / divisor : -((-product + half) / divisor));
}

} // namespace

PixelRect toPixels(const Rect& units, const FontMetrics& font) {
    return {scaleRounded(units.x, font.averageCharWidth, kXUnitsPerChar),
            scaleRounded(units.y, font.charHeight, kYUnitsPerChar),
            scaleRounded(units.width, font.averageCharWidth, kXUnitsPerChar),
            scaleRounded(units.height, font.charHeight, kYUnitsPerChar)};
}

Rect toDialogUnits(const PixelRect& pixels, const FontMetrics& font) {
    return {scaleRounded(pixels.x, kXUnitsPerChar, font.averageCharWidth),
            scaleRounded(pixels.y, kYUnitsPerChar, font.charHeight),
            scaleRounded(pixels.width, kXUnitsPerChar, font.averageCharWidth),
            scaleRounded(pixels.height, kYUnitsPerChar, font.charHeight)};
}

PixelRect windowToPixels(const Rect& units, const WindowMetrics& metrics) {
    const PixelRect place = toPixels(units, metrics.place);
    const PixelRect size = toPixels(units, metrics.own);
    return {place.x, place.y, size.width, metrics.frame ? place.height : size.height};
}

Rect windowToDialogUnits(const PixelRect& pixels, const WindowMetrics& metrics) {
    const Rect place = toDialogUnits(pixels, metrics.place);
    const Rect size = toDialogUnits(pixels, metrics.own);
    return {place.x, place.y, size.width, metrics.frame ? place.height : size.height};
}

} // namespace rt
