// Alarms were moved, added, changed or deleted. GLO:AlarmsChanged is set, and whoever shows the alarms is
// told at once instead of looking for the flag on a timer: the alarm list when one runs (it takes the flag,
// reloads and tells Main), else Main (it takes the flag and reads the next alarm again for its tray tip).
// While the flag is set and not yet taken, further changes tell no one again.
#pragma once

void TellAlarmsChanged();
