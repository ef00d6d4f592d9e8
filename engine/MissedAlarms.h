// The alarms that fell due while the program was not running, dealt with once at start before the event
// loop runs. Each walk is one transaction, so a long absence costs one commit.
#pragma once

#include <cstdint>

// Each due recurring alarm that catches up (SkipMissedAlarms not 1) is moved on to its latest occurrence
// that has come, so the due check fires it once; the occurrences before it pass without firing or logging.
void CatchUpMissedAlarms();

// Then each due alarm that skips (SkipMissedAlarms 1) gets a "Skip Missed Zozod" log entry for every
// occurrence it missed and is moved on past them, or ends. The occurrences of all such alarms are logged in
// key order, earliest first, as if the walk took one occurrence at a time from the start of
// ALM:KEYNextZozodDateTime; an alarm is written once for each run of its occurrences that no other alarm
// interrupts, not twice per occurrence. Each alarm is read once, so the walk's time grows with the number
// of entries, not with its square. An alarm that missed more than kMostSkipEntries occurrences gets entries
// for the newest kMostSkipEntries only, after one entry that says how many earlier ones were not logged. A
// log entry or alarm that cannot be written ends the walk. Runs after CatchUpMissedAlarms.
inline constexpr std::int64_t kMostSkipEntries = 100000;
void SkipMissedAlarmsAtStart();
