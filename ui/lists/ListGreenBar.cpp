#include "ui/lists/ListGreenBar.h"

#include "settings/Globals.h"

#include <charconv>
#include <string>

std::optional<rt::Colour> ListGreenBar() {
    std::string colour;
    {
        auto g = lockGlobals();
        if (g->settings.FgTurnOffUseGreenBar == 1)
            return std::nullopt;
        colour = g->settings.GreenBarColour;
    }
    rt::Colour value = 0;
    const auto [end, error] = std::from_chars(colour.data(), colour.data() + colour.size(), value);
    if (error != std::errc{} || end != colour.data() + colour.size() || value < 0)
        return std::nullopt;
    return value;
}
