// What a key pressed in a window tells the window's thread, decided once for the renderer and the test
// driver alike:
//  - a key the window or its focused control claims comes as an alert key;
//  - Enter, unclaimed, presses the window's default button (a button declared `.asDefault()`) when that
//    button is shown and enabled and the focused control has no use of its own for Enter (a multi-line
//    text, a rich text, a list or another button); on a focused button it presses that button;
//  - Esc, unclaimed, asks the window to close;
//  - any other key is the focused control's own (nullopt).
#pragma once

#include "platform/runtime/Event.h"
#include "platform/runtime/WindowState.h"

#include <optional>
#include <string_view>

namespace rt {

std::optional<Event> keyInput(const WindowState& window, std::string_view key);

// The number of the button that Enter presses in the window as it is now; 0 when none.
int defaultButton(const WindowState& window);

} // namespace rt
