// The user events by which windows ask Main for work, and Main asks the alarm list. Each carries what the
// request needs as its payload (FireZozodEvent the alarm number and test flag), never through a global
// that the next request could overwrite.
#pragma once

namespace UserEvent {
inline constexpr int AddZozodEvent = 1025;       // to the alarm list; to Main from hot key 1
inline constexpr int TestZozodEvent = 1026;      // to the alarm list
inline constexpr int CopyZozodEvent = 1027;      // to the alarm list
inline constexpr int FireZozodEvent = 1028;      // FireZozodRequest (engine/CheckAlarms.h)
inline constexpr int SetSoundVolumeEvent = 1029; // int: the volume, 0 to 100
inline constexpr int ModifyZozodEvent = 1030;    // to the alarm list
inline constexpr int DeleteZozodEvent = 1031;    // to the alarm list
inline constexpr int PlaySoundEvent = 1032;      // SoundRequest (engine/SoundPlayer.h)
inline constexpr int StopSoundEvent = 1033;      // none: whatever plays; TrialSoundOf: only that trial
inline constexpr int FindZozodEvent = 1040; // to the alarm list
inline constexpr int NewToDoEvent = 1041;
inline constexpr int LoginStateEvent = 1042;
inline constexpr int AlarmsChangedEvent = 1043;
inline constexpr int ReloadHotKeysEvent = 1044;
inline constexpr int ShowContactsEvent = 1045;
inline constexpr int ShowToDoListEvent = 1046;
inline constexpr int QuickZozodEvent = 1047;
inline constexpr int SettingsChangedEvent = 1048; // to every thread: Preferences saved the settings globals
} // namespace UserEvent
