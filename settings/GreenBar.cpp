#include "settings/GreenBar.h"

#include "settings/Globals.h"

#include <charconv>

std::optional<std::int32_t> ListGreenBar() {
    const auto globals = lockGlobals();
    if (globals->settings.FgTurnOffUseGreenBar == 1)
        return std::nullopt;
    const std::string& text = globals->settings.GreenBarColour;
    std::int32_t colour = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), colour);
    if (error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return colour;
}
