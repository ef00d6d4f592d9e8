/*
 * Copies the colour text under the globals lock and parses it after release.
 */
#include "settings/GreenBar.h"

#include "settings/Globals.h"

#include <charconv>
#include <string>

std::optional<std::int32_t> GreenBarOfLists() {
    std::string text;
    {
        const auto globals = lockGlobals();
        if (globals->settings.FgTurnOffUseGreenBar == 1)
            return std::nullopt;
        text = globals->settings.GreenBarColour;
    }
    std::int32_t colour = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), colour);
    // The whole text must be one number: "255" gives 255, while "", "255x" and "-1" give nothing.
    if (error != std::errc() || end != text.data() + text.size() || colour < 0)
        return std::nullopt;
    return colour;
}
