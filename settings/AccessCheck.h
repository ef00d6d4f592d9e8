// The access password: when FgNeedPasswordForAccess is 1 and AccessPassword is set, the guarded commands
// work only after a login. Both keys are read from the settings file at each check, so a change saved in
// Preferences counts at once.
#pragma once

#include "settings/SettingsFile.h"

#include <string_view>

inline constexpr std::string_view kLoginRequiredText = "Please login before accessing this function";
inline constexpr std::string_view kLoginRequiredCaption = "Dalmo Zozod Login Required";

// A stored password that cannot be opened guards as tightly as one that can, and no password opens it: the
// user is told how to reset it instead.
inline constexpr std::string_view kPasswordUnreadableText =
    "The access password cannot be read: its key file (belltide.key in the data folder) is missing or "
    "damaged, or the stored password is. To reset the password, close Dalmo Zozod, delete the line that "
    "starts with AccessPassword= from dalmoalarm.ini in the data folder, start Dalmo Zozod again and set a "
    "new password in Preferences.";

enum class AccessGuard {
    Open,       // no password is required
    Password,   // the password is required
    Unreadable, // a password is required and cannot be read: nobody gets in
};
AccessGuard accessGuard(const SettingsFile& file);

bool AccessPasswordRequired(const SettingsFile& file);

// A guarded command may run: no password is required, or the user has logged in with a password that can
// be read.
bool AccessAllowed(const SettingsFile& file, bool loggedIn);
