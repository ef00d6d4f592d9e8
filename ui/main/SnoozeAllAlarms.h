// The window "Snooze All Alarms": holds every alarm back until a moment the user gives, in so many days,
// hours and minutes or at a date and time; "Stop Snoozing" ends a snooze-all in force.
#pragma once

void SnoozeAllAlarms();
