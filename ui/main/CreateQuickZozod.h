// The window "Quick Zozod": a one-time pop-up note in a few clicks, in so many days, hours and minutes or at
// a date and time, in the note colour and font of the settings unless the user picks others.
#pragma once

#include "data/Alarms.h"
#include "settings/SettingsFile.h"

void CreateQuickZozod();

// The alarm the window starts from: a pop-up note "Quick alarm" that fires once and is skipped when missed.
Alarms PrimeQuickZozod(const SettingsFile& settings, const std::string& popUpNoteColor);
