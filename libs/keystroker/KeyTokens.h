// The names that may be written in braces in a key string.
#pragma once

#include "libs/keystroker/KeyBackend.h"

#include <optional>
#include <string_view>
#include <variant>

namespace keystroker {

enum class ClipboardToken { Copy, Paste };

using KeyToken = std::variant<KeySym, ClipboardToken>;

// token is the text with its braces, in any case ("{cr}"); nullopt when it names nothing.
std::optional<KeyToken> lookupKeyToken(std::string_view token);

} // namespace keystroker
