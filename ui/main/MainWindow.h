// Main's frame declared as data: menus, toolbar, status bar and the buttons only the program presses.
#pragma once

#include "platform/runtime/WindowSpec.h"

// The frame opens hidden when it is to wait in the tray from the start.
rt::WindowSpec MainWindowSpec(bool startHidden);
