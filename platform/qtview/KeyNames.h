// The names (rt::key) of the keys and mouse buttons the user presses, as windows list them among their
// alert keys.
#pragma once

#include <Qt>

#include <string>

class QKeyEvent;

namespace qtview {

std::string keyName(const QKeyEvent& event); // empty for a modifier pressed alone
std::string mouseButtonName(Qt::MouseButton button, Qt::KeyboardModifiers modifiers);

} // namespace qtview
