// Moves an alarm on from the occurrence that has just come due and takes its file condition's new baseline
// (engine/NextOccurrence.h says how the next occurrence is found and when the alarm ends), without writing
// it: the due check writes the move with the occurrence's log entry, and the walks write an alarm once after
// moving it over many occurrences. An alarm marked done by the caller that has no further occurrence stays
// as it is (Unchanged).
#pragma once

#include "engine/NextOccurrence.h"

Advance MoveToNextOccurrence(Alarms& alarm);
