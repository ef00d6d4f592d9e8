// The key-string parser: turns "+a^{CR}" into key presses on a backend.
#pragma once

#include "libs/keystroker/KeyBackend.h"

#include <string_view>

namespace keystroker {

// Sends keys one character or token at a time; "+", "^" and "%" hold Shift, Ctrl and Alt for the next one,
// and every held modifier is released when the string ends, so none is left down.
void SendKeyString(KeyBackend& backend, std::string_view keys);

// Sends one character or one token in braces, pressing the modifiers the character needs that are not in
// held (ModifierFlag bits).
void SendKeyToken(KeyBackend& backend, std::string_view text, unsigned held);

void SendCopy(KeyBackend& backend);
void SendPaste(KeyBackend& backend);

} // namespace keystroker
