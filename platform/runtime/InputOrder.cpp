/*
 * Decides by event number whether input may overtake typed text; an unlisted event must wait
 * unless it comes from the typed-into control.
 */
#include "platform/runtime/InputOrder.h"

#include <string>

namespace rt {

bool comesAfterTyping(const Event& input, int typedInto) {
    if (typedInto == 0) {
        return false;
    }
    switch (input.number) {
    case event::Selected:
    case event::GainFocus:
    case event::LoseFocus:
    case event::Sized:
    case event::Iconize:
    case event::Restore:
    case event::ScrollUp:
    case event::ScrollDown:
        return false;
    case event::AlertKey:
        // A substring search, so Ctrl+MouseLeft counts as a mouse button too.
        return input.key.find("Mouse") == std::string::npos;
    default:
        return input.control != typedInto;
    }
}

} // namespace rt
