// The alarms that fell due while the program was not running, dealt with once at start before the event
// loop runs. Each walk is one transaction, so a long absence costs one commit.
#pragma once

// Each due recurring alarm that catches up (SkipMissedAlarms not 1) is moved on to its latest occurrence
// that has come, so the due check fires it once; the occurrences before it pass without firing or logging.
void CatchUpMissedAlarms();

// Then each due alarm that skips (SkipMissedAlarms 1) gets a "Skip Missed Zozod" log entry for every
// occurrence it missed and is moved on past them, or ends. Runs after CatchUpMissedAlarms.
void SkipMissedAlarmsAtStart();
