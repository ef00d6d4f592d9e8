// Names of keys and mouse buttons as windows list them among their alert keys.
//
// A key's name is its modifiers ("Ctrl+", "Alt+", "Shift+", in that order) and the key: a letter or
// digit ("Ctrl+H"), "F1" to "F24", "Esc", "Enter" (either Enter key), "Tab", "Backspace", "Ins", "Del",
// "Home", "End", "PgUp", "PgDown", "Up", "Down", "Left", "Right", "Space", or the character itself.
// Mouse buttons are "MouseLeft", "MouseRight" and "MouseCenter", with the same modifiers.
#pragma once

#include <Qt>

#include <string>

class QKeyEvent;

namespace qtview {

std::string keyName(const QKeyEvent& event); // empty for a modifier pressed alone
std::string mouseButtonName(Qt::MouseButton button, Qt::KeyboardModifiers modifiers);

} // namespace qtview
