// Moves the next date of every business-day alarm back onto a business day under the holidays as they are
// now, with a progress window the user can cancel (the alarms already processed keep their new dates). Run
// on the caller's thread whenever the holidays were added to, changed or deleted from: by the holiday list
// when it closes, by the holiday import when it ends.
#pragma once

void ReCalcNextZozodDateForHolidays();
