// The background the lists give every second row, from the settings: none when the user turned the green bar
// off (or its colour cannot be read).
#pragma once

#include "platform/runtime/Control.h"

#include <optional>

std::optional<rt::Colour> ListGreenBar();
