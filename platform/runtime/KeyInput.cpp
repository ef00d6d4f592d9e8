/*
 * Turns a key name into at most one event by trying claims in a fixed order: alert keys of the
 * window or its focused control, then Enter on a button, then Esc. The first match wins, so a
 * window that lists Enter or Esc among its alert keys gets the key itself, and no button is
 * pressed or close requested. The window state is only read here, never changed.
 */
#include "platform/runtime/KeyInput.h"

#include "platform/runtime/KeyNames.h"

#include <algorithm>
#include <string>
#include <vector>

namespace rt {
namespace {

bool listed(const std::vector<std::string>& keys, std::string_view key) {
    return std::find(keys.begin(), keys.end(), key) != keys.end();
}

bool keepsEnter(const Control& focused) {
    switch (focused.kind) {
    case ControlKind::Text:
        return focused.multiLine;
    case ControlKind::RichText:
    case ControlKind::List:
    case ControlKind::Button:
        return true;
    default:
        return false;
    }
}

// A focused button is pressed by Enter, as by Space; elsewhere Enter presses the default button.
int buttonForEnter(const WindowState& window) {
    if (const Control* focused = window.find(window.focus); focused && focused->kind == ControlKind::Button) {
        // A hidden or disabled focused button gives 0 without falling back to the default button,
        // so keyInput then returns nullopt for Enter.
        return window.shownInEffect(*focused) && window.enabledInEffect(*focused) ? focused->number : 0;
    }
    return defaultButton(window);
}

} // namespace

int defaultButton(const WindowState& window) {
    if (const Control* focused = window.find(window.focus); focused && keepsEnter(*focused)) {
        return 0;
    }
    // If several buttons are marked default, the first usable one in the order of the window's
    // controls wins.
    for (const Control& control : window.controls) {
        if (control.isDefault && control.kind == ControlKind::Button && window.shownInEffect(control) &&
            window.enabledInEffect(control)) {
            return control.number;
        }
    }
    return 0;
}

std::optional<Event> keyInput(const WindowState& window, std::string_view key) {
    const Control* focused = window.find(window.focus);
    Event input;
    if (listed(window.alertKeys, key) || (focused && listed(focused->alertKeys, key))) {
        input.number = event::AlertKey;
        input.control = window.focus;
        input.key = std::string(key);
    } else if (const int button = key == key::Enter ? buttonForEnter(window) : 0; button != 0) {
        input.number = event::Accepted;
        input.control = button;
    } else if (key == key::Esc) {
        input.number = event::CloseWindow;
        input.closeReason = CloseReason::Escape;
    } else {
        return std::nullopt;
    }
    return input;
}

} // namespace rt
