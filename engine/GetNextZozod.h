// Keeps the next-alarm globals (settings/Globals.h) up to date: the end of a snooze-all while one is in
// force, else the date and time of the first alarm not done, in the order of ALM:KEYNextZozodDateTime, which
// is then left in the calling thread's Alarms buffer. An alarm with no next date (primed, not yet saved) is
// never the next alarm. True when an alarm was read.
//
// A file that cannot be read is never taken for one without alarms: the globals then stay as they were, so
// the next call tries again.
#pragma once

enum class NextZozodRead { Found, NoneWaiting, Unreadable };

NextZozodRead ReadNextZozod();
bool GetNextZozod();
