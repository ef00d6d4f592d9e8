// Whether a recurrence type code is in RecTypes, looked up through the calling thread's RecTypes file with
// its record buffer left as it was.
//
// RecTypes rows are never deleted (the file is refilled with the same codes at every start), so a code once
// found stays found for as long as the thread's RecTypes file stays open at the same place, and every value
// check after the first answers from memory instead of from the disk. A code not found is looked up again
// each time, so a refill made meanwhile by another thread or program is seen at once.
#pragma once

bool recTypeExists(long code);
