// What an entry shows once the user has typed into it: the typed text read back through the control's
// picture and shown by it again ("3/4/24" in "@D6" becomes "03/04/2024" ... as the picture writes it).
#pragma once

#include "platform/core/Picture.h"

#include <optional>
#include <string>
#include <string_view>

namespace qtview {

// The text to show, or nullopt when the picture cannot read what was typed (the entry keeps it and the
// user is told). A blank text stays blank; a text picture cuts the text to its width; a plain picture
// takes anything.
std::optional<std::string> normaliseTyped(const core::Picture& picture, std::string_view typed);

// The most characters the picture lets a user type; 0 = no limit.
int typingLimit(const core::Picture& picture);

} // namespace qtview
