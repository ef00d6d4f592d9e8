// Whether the desktop the environment names can be opened, asked before Qt starts: Qt itself would abort with
// a hint to reinstall the program. Service mode needs no display and does not ask.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace app {

// Points Qt at the display that answers when only one of X11 and Wayland does; otherwise gives one line
// saying what is wrong and how to run `program`. Without DISPLAY and WAYLAND_DISPLAY there is no display; with
// one of them named, a platform the user chose (QT_QPA_PLATFORM) is taken as it is.
std::optional<std::string> chooseDisplay(std::string_view program);

} // namespace app
