// A snooze-all holds every alarm back until its end, which GetNextZozod then reports instead of any alarm;
// the alarms that came due meanwhile fire in turn once it ends. Both steps run under the engine's lock, so
// the due check never fires or moves an alarm half-way through one.
#pragma once

#include "platform/core/DayNumber.h"

void SnoozeAllUntil(core::DateTime until);
void StopSnoozingAll();
