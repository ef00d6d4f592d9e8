// Which late occurrences are still shown. An alarm that skips missed alarms skips an occurrence more than 30
// seconds late, save a reminder the user set moments ago: a quick alarm or a snooze copy. One set for the
// current minute is late from the start, and one held back by a snooze-all or a sleeping machine is late
// through nobody's choice; skipped, it would appear only in the log. Such a reminder is shown late, with its
// due time in the note's caption.
#pragma once

#include "data/Alarms.h"

// A snooze copy (by hand or by the note's auto-snooze) has been snoozed at least once; a quick alarm is the
// only pop-up alarm that asks for the pop-up note besides. Either fires once.
inline bool IsUserSetReminder(const Alarms& alarm) {
    return alarm.RecurType == 0 && alarm.Action == 0 && (alarm.SnoozedCount > 0 || alarm.FgPopUpNote == 1);
}
