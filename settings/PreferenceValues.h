// The values the Preferences window works on: every key of section AdminPreferences as text, by key name,
// loaded from the settings globals (the keys the program keeps there) and from the settings file (the
// rest), and saved back into both. A password is held in the clear only here and in the window; the file
// keeps it sealed.
#pragma once

#include "settings/Globals.h"
#include "settings/SettingsFile.h"

#include <array>
#include <map>
#include <string>

// Every key of AdminPreferences in the order Save writes them.
extern const std::array<SettingKey, 40> kPreferenceKeys;

using PreferenceValues = std::map<std::string, std::string, std::less<>>;

// An empty pop-up colour becomes "65535" and an SMTP port of 0 becomes 25, in the values and the globals.
PreferenceValues LoadPreferences(const SettingsFile& file, SettingsGlobals& globals);

// Copies the values into the globals, then writes every key in order. False when a key could not be written
// (the others are written all the same).
bool SavePreferences(const PreferenceValues& values, const SettingsFile& file, SettingsGlobals& globals);
