// The green bar of the lists: the background every second row of a list's shown page takes, as the
// settings globals say (GreenBarColour, unless FgTurnOffUseGreenBar is 1).
#pragma once

#include <cstdint>
#include <optional>

// The colour number (red + green * 256 + blue * 65536); nothing when rows keep the list's own colours (the
// green bar is off, or its colour cannot be read).
std::optional<std::int32_t> GreenBarOfLists();
