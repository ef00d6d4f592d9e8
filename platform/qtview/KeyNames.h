// The names (rt::key) of the keys and mouse buttons the user presses, as windows list them among their
// alert keys.
#pragma once

#include <Qt>

#include <string>

class QKeyEvent;

namespace qtview {

std::string keyName(const QKeyEvent& event); // empty for a modifier pressed alone
// "Ctrl" or "Shift" for those keys (the name a key gets when let go of with nothing pressed meanwhile), else
// empty.
std::string soloModifierName(int key);
std::string mouseButtonName(Qt::MouseButton button, Qt::KeyboardModifiers modifiers);

} // namespace qtview
