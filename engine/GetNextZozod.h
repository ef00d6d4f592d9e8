// Keeps the next-alarm globals (settings/Globals.h) up to date: the end of a snooze-all while one is in
// force, else the date and time of the first alarm not done, in the order of ALM:KEYNextZozodDateTime, which
// is then left in the calling thread's Alarms buffer. An alarm with no next date (primed, not yet saved) is
// never the next alarm. True when an alarm was read.
#pragma once

bool GetNextZozod();
