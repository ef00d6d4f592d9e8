// Window and control positions are kept in dialog units, so a layout follows the window's font:
// x and widths in quarters of the font's average character width, y and heights in eighths of its
// character height. Only the renderer turns them into pixels.
#pragma once

namespace rt {

struct Rect {
    int x = 0;
    int y = 0;
    int width = 0;  // 0 = the control sizes itself
    int height = 0; // 0 = the control sizes itself
    friend bool operator==(const Rect&, const Rect&) = default;
};

struct FontMetrics {
    int averageCharWidth = 0; // pixels
    int charHeight = 0;       // pixels
};

struct PixelRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    friend bool operator==(const PixelRect&, const PixelRect&) = default;
};

// Rounded to the nearest pixel, and back to the nearest dialog unit.
PixelRect toPixels(const Rect& units, const FontMetrics& font);
Rect toDialogUnits(const PixelRect& pixels, const FontMetrics& font);

} // namespace rt
