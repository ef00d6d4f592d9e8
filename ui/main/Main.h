// Main: the program's one frame, mostly hidden in the tray. It prepares the settings and the recurrence
// table, deals with the alarms missed while the program was not running, keeps the tray icon and its
// menu, and drives the engine with a tick at the start of every wall-clock second. Other windows ask it
// for work only through user events (settings/UserEvents.h).
#pragma once

#include "engine/ExecuteZozod.h"
#include "platform/os/GlobalHotKeys.h"
#include "platform/os/UserService.h"
#include "ui/alarms/BrowseAlarms.h"

struct MainServices {
    const ExecutorServices& executor;     // how alarms are carried out
    os::GlobalHotKeys* hotKeys = nullptr; // none: no hot keys (no display to grab them on)
    os::UserService* service = nullptr;   // the program as a user service; none: Preferences cannot install it
    AlarmFormProcedure alarmForm{}; // the form the alarm list adds and changes alarms with
};

inline constexpr const char* kMainWindowTitle = "Dalmo Zozod And Task Scheduler";

// Runs until Main closes: after Exit, the tray menu's Exit, or a close-down from outside.
void Main(const MainServices& services);
