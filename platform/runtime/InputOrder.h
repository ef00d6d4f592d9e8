// What the user typed into a field goes to the window's thread when the field is left (the focus moves on,
// Enter). Input that acts without leaving it (an accelerator, Enter on the default button, a menu or
// toolbar command, an alert key, the close box) must come after it, or the window acts on the value the
// field had before; decided once for every View.
#pragma once

#include "platform/runtime/Event.h"

namespace rt {

// True when the View hands over what was typed into control `typedInto` (0 = none) before `input`: input
// of another control, and any window's or alert key's input, but not the field's own input, a move of the
// focus (which leaves the field anyway), the window's activation, place or size, a scroll, nor a mouse
// button or wheel claimed as an alert key (they point rather than act: the edit menu works on the text
// as it is).
bool comesAfterTyping(const Event& input, int typedInto);

} // namespace rt
