// The one-time pop-up alarms that a snooze, an auto-snooze or a quick alarm adds. A snooze never moves the
// alarm that fired: it adds a copy under a new number (the file numbers it when it is added).
#pragma once

#include "data/Alarms.h"
#include "ui/main/SnoozeMoment.h"

// Makes the alarm a pop-up note that fires once at `at`: in so many minutes its range runs from today to the
// last day; at a specific time it is that one day. Its action and recurrence descriptions follow.
void ScheduleOnce(Alarms& alarm, SnoozeMethod method, core::DateTime at, core::DayNumber today);

// What the snooze window adds: every field of the fired alarm, its snooze count one higher, not done. A
// snooze is about time, so the copy drops a file condition the alarm had: it fires at its time.
Alarms SnoozedCopy(const Alarms& fired, SnoozeMethod method, core::DateTime at, core::DayNumber today);

// What a note adds when nobody answered it in time: a cleared alarm with the note and the fields a note
// shows or plays (sound, colours, font, wallpaper, size, volume, rich-text flag), its snooze count one
// higher, due `AutoSnoozePeriod` minutes after `now`.
Alarms AutoSnoozedCopy(const Alarms& fired, core::DateTime now);
