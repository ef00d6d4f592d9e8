// The values several threads share: the data folder, the settings globals, the login state and the engine's
// next-alarm state. They sit behind one lock, taken through lockGlobals() for a few reads or writes and
// released before anything that waits (a file, a dialog, an event).
#pragma once

#include "platform/core/CheckedMutex.h"
#include "platform/core/DayNumber.h"

#include <cstdint>
#include <filesystem>
#include <mutex>
#include <string>

// Filled from the settings file at start (settings/LoadSettings.h) and rewritten when Preferences saves.
struct SettingsGlobals {
    int FgMinimiseOnStartup = 0;
    int FgDoNotLogAlarms = 0;
    std::string PopUpNoteColor; // colour number as text
    std::string GreenBarColour;
    int FgTurnOffUseGreenBar = 0;
    std::string SMTPSERVER;
    std::uint32_t SMTPPORT = 0;
    std::string SENDERADDRESS;
    std::string SENDERNAME;
    std::string SMTPUserName;
    std::string SMTPPassword; // in the clear
    int OsAlarmsOnly = 0;
    std::string DefaultSoundFile;
    int AdvancedMode = 0;
    int TwentyFourHourClock = 0;
    int EmailMethod = 0;
    int SkipMissedAlarms = 0;
    std::int32_t MaxDaysInLog = 0;
    std::int32_t PurgeZozodDays = 0;
    int CALENDARTYPE = 0;
};

struct Globals {
    std::filesystem::path DataFolder;
    std::filesystem::path IniFile;
    SettingsGlobals settings;
    int LoggedIn = 0;
    int InTray = 0; // 1 while Main is hidden in the tray

    // Runtime thread numbers (0 = none): Main's, target of the user events it handles, and the alarm
    // list's, target of the alarm commands Main passes on.
    int MainThread = 0;
    int BrowseAlarmsThread = 0;

    // The next thing due: the end of a snooze-all while one is in force, else the first alarm not done;
    // 0 and 0 when there is none.
    core::DayNumber NextZozodDate = 0;
    core::TimeValue NextZozodTime = 0;
    core::DayNumber SnoozeAllUntilDate = 0;
    core::TimeValue SnoozeAllUntilTime = 0;
    int AlarmsChanged = 0;  // 1 whenever alarms were moved, added, changed or deleted
    int CurrentZozodNo = 0; // the alarm last handed to Main to perform, also carried by the request itself
    int TestingZozod = 0;   // 1 when that request is a test from the alarm list
};

// Holds the lock for its lifetime; keep it short, and call nothing that may take it again (a temporary
// holds it to the end of its whole expression): the thread that takes it twice ends the program.
class GlobalsLock {
public:
    GlobalsLock();
    Globals* operator->() const { return &values_; }
    Globals& operator*() const { return values_; }

private:
    std::unique_lock<core::CheckedMutex> lock_;
    Globals& values_;
};

inline GlobalsLock lockGlobals() {
    return GlobalsLock();
}
