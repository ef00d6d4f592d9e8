// The access password: when FgNeedPasswordForAccess is 1 and AccessPassword is set, the guarded commands
// work only after a login. Both keys are read from the settings file at each check, so a change saved in
// Preferences counts at once.
#pragma once

#include "settings/SettingsFile.h"

#include <string_view>

inline constexpr std::string_view kLoginRequiredText = "Please login before accessing this function";
inline constexpr std::string_view kLoginRequiredCaption = "Dalmo Zozod Login Required";

bool AccessPasswordRequired(const SettingsFile& file);

// A guarded command may run: no password is required, or the user has logged in.
bool AccessAllowed(const SettingsFile& file, bool loggedIn);
