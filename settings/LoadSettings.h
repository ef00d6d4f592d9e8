// What the program reads from the settings file at start, before any other thread runs.
#pragma once

#include "settings/Globals.h"
#include "settings/SettingsFile.h"

// A missing settings file is created with exactly the five first-run keys; an existing one is left alone.
// True when the file was created.
bool WriteFirstRunSettings(const SettingsFile& file);

// The settings globals with their fallbacks applied (the file is not changed): a calendar type outside 1
// to 8 becomes 8, an empty pop-up colour "65535", and an empty alternate-row colour "14024661" with the
// alternate-row colouring turned off.
SettingsGlobals ReadSettingsGlobals(const SettingsFile& file);

// Logged in from the start unless an access password is set and required.
bool LoggedInAtStart(const SettingsFile& file);
