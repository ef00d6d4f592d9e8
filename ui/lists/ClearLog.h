// Clear Log: asks, then empties the alarm log under an exclusive lock. Every failure is shown and written to
// the program log by the file layer; the log is never said to be empty when it is not.
#pragma once

// True when the log was emptied; false when the user said no or the file could not be emptied.
bool ClearLog();
