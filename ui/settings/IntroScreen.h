// The window "Introduction To Dalmo Zozod Vanta" that greets the user at the first start and whenever the
// Help menu asks for it. The first time the user closes it, it offers once per settings file to take over
// the settings and alarms of an earlier version; a close-down of the program never asks.
#pragma once

void IntroScreen();
