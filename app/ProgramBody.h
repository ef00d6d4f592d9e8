// The program body, the same in desktop and service mode: one running copy, the calendar kit's settings,
// Main until it closes, then the other windows closed down.
#pragma once

#include "platform/os/SingleInstance.h"
#include "ui/main/Main.h"

namespace app {

inline constexpr const char* kAlreadyRunning =
    "Dalmo Zozod is already running. Please double click on the DZ tray icon near the system clock";

// Ends at once, with no data file touched, when another copy runs: that copy is asked to come forward.
void ProgramBody(os::SingleInstance& instance, const MainServices& services);

// What the program body does once Main has closed: every other runtime thread is asked to close down, and
// they are given a few seconds together.
void closeDownOtherThreads();

} // namespace app
