// Whether a recurrence type code is in RecTypes, looked up through the calling thread's RecTypes file with
// its record buffer left as it was.
#pragma once

bool recTypeExists(long code);
