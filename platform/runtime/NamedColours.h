// The desktop's sixteen standard colours by name, as the colour lists of the font dialog and the note
// editor's toolbar offer them; values are red + green * 256 + blue * 65536.
#pragma once

#include "platform/runtime/Control.h"

#include <array>
#include <utility>

namespace rt {

inline constexpr std::array<std::pair<const char*, Colour>, 16> kNamedColours{{
    {"Black", 0x000000},
    {"Maroon", 0x000080},
    {"Green", 0x008000},
    {"Olive", 0x008080},
    {"Navy", 0x800000},
    {"Purple", 0x800080},
    {"Teal", 0x808000},
    {"Grey", 0x808080},
    {"Silver", 0xC0C0C0},
    {"Red", 0x0000FF},
    {"Lime", 0x00FF00},
    {"Yellow", 0x00FFFF},
    {"Blue", 0xFF0000},
    {"Fuchsia", 0xFF00FF},
    {"Aqua", 0xFFFF00},
    {"White", 0xFFFFFF},
}};

} // namespace rt
