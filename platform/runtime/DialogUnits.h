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

struct PixelPoint {
    int x = 0;
    int y = 0;
    friend bool operator==(const PixelPoint&, const PixelPoint&) = default;
};

// Rounded to the nearest pixel, and back to the nearest dialog unit.
PixelRect toPixels(const Rect& units, const FontMetrics& font);
Rect toDialogUnits(const PixelRect& pixels, const FontMetrics& font);

// A window's place on the screen is in units of the desktop's font (`place`), its size in those of its own
// (`own`): a larger application font makes the window larger where it stood, never moves it. The frame's
// height stays as the desktop's font gives it too, as its client area holds windows rather than controls.
struct WindowMetrics {
    FontMetrics own;
    FontMetrics place;
    bool frame = false;
};
PixelRect windowToPixels(const Rect& units, const WindowMetrics& metrics);
Rect windowToDialogUnits(const PixelRect& pixels, const WindowMetrics& metrics);

} // namespace rt
