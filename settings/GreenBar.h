// The green bar of the lists: the background every second row of a list's shown page takes, as the
// settings say (GreenBarColour, unless FgTurnOffUseGreenBar is 1).
#pragma once

#include <cstdint>
#include <optional>

// The colour number (red + green * 256 + blue * 65536); nothing when rows keep the list's own colours.
std::optional<std::int32_t> ListGreenBar();
