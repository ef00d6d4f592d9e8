// The application font: every window takes it over the font it was designed with, attribute by
// attribute, and its layout grows or shrinks with it (positions are in dialog units of the window's font).
// A control that has an attribute of its own (a face or colour other than the window's) keeps it.
#pragma once

#include "platform/runtime/Window.h"

#include <string>

class WindowFontScaler {
public:
    // An empty face (or keepFace) and -1 for a number keep the window's own value.
    void Init(rt::Window& window, const std::string& face, bool keepFace, int size, int colour, int charset,
              int style);
    // The window's place needs no conversion back: kept in its own units, it gives the designed
    // proportions under any font.
    void Kill();

    void DisableScaling() { off_ = true; }
    void EnableScaling() { off_ = false; }

    bool applied() const { return applied_; }
    const rt::Font& appliedFont() const { return applied_font_; }

private:
    void ApplyFont(const rt::Control& control);

    rt::Window* window_ = nullptr;
    rt::Font own_{};
    rt::Font applied_font_{};
    bool off_ = false;
    bool applied_ = false;
};
