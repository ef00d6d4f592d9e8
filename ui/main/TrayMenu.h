// Main's tray menu: its items in order, which of them the login state enables, and the control each item
// presses.
#pragma once

#include "platform/runtime/Dialogs.h"

#include <string_view>
#include <vector>

struct TrayMenuState {
    bool loggedIn = true;
    bool needPassword = false; // FgNeedPasswordForAccess is 1, whether or not a password is set
};

std::vector<rt::MenuChoice> TrayMenuChoices(const TrayMenuState& state);

// The control of Main that a tray item presses; empty for the items Main handles itself (ShowSelected,
// HideSelected, CloseSelected) and for unknown names.
std::string_view TrayItemControl(std::string_view item);
