// Moves the alarm in the calling thread's Alarms buffer on from the occurrence that has just come due, takes
// its file condition's new baseline and writes it (engine/NextOccurrence.h says how the next occurrence is
// found and when the alarm ends). Nothing is written when the alarm, marked done by the caller, has no
// further occurrence to move to.
#pragma once

#include "engine/NextOccurrence.h"

void CalcNextZozodDate();

// The same move on any alarm record, without the write, for walks that write an alarm once after moving it
// over many occurrences.
Advance MoveToNextOccurrence(Alarms& alarm);
