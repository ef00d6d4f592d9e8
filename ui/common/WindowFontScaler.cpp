#include "ui/common/WindowFontScaler.h"

namespace {

bool takesFont(rt::ControlKind kind) {
    using Kind = rt::ControlKind;
    // Menus follow the desktop's font; a rich text's fonts are the user's own.
    return kind != Kind::MenuBar && kind != Kind::Menu && kind != Kind::Item && kind != Kind::RichText;
}

} // namespace

void WindowFontScaler::Init(rt::Window& window, const std::string& face, bool keepFace, int size, int colour,
                            int charset, int style) {
    window_ = &window;
    if (off_)
        return;
    own_ = window.state().font;
    applied_font_ = own_;
    if (!face.empty() && !keepFace)
        applied_font_.face = face;
    if (size != -1)
        applied_font_.size = size;
    if (colour != -1)
        applied_font_.colour = colour;
    if (style != -1)
        applied_font_.style = style;
    if (charset != -1)
        applied_font_.charset = charset;
    if (applied_font_ == own_)
        return;
    const auto controls = window.state().controls;
    for (auto control = controls.rbegin(); control != controls.rend(); ++control)
        if (takesFont(control->kind))
            ApplyFont(*control);
    window.setWindowFont(applied_font_);
    applied_ = true;
}

// Only what the control took from the window changes: an attribute it inherits or one equal to the window's.
void WindowFontScaler::ApplyFont(const rt::Control& control) {
    rt::Font font = control.font;
    const auto take = [](auto& attribute, const auto& own, const auto& applied, const auto& inherited) {
        if (attribute == own || attribute == inherited)
            attribute = applied;
    };
    take(font.face, own_.face, applied_font_.face, std::string());
    take(font.size, own_.size, applied_font_.size, 0);
    take(font.colour, own_.colour, applied_font_.colour, rt::kOwnColour);
    take(font.style, own_.style, applied_font_.style, 0);
    take(font.charset, own_.charset, applied_font_.charset, 0);
    if (font != control.font)
        window_->setFont(control.useName, font);
}

void WindowFontScaler::Kill() {
    // Positions are kept in the window's own units, so the place saved needs no conversion back.
    applied_ = false;
    window_ = nullptr;
}
