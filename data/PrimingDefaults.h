// Values the priming of new records takes from the settings: the settings store sets them when it reads the
// settings file, before any alarm is primed.
#pragma once

#include <string>

// The pop-up note's background colour of a new alarm (the setting PopUpNoteBackgroundColour).
void setPopUpNoteColor(std::string colour);
std::string popUpNoteColor();
