// Deletes, with their notes, web pages and backup lines, up to 21 done alarms whose last date is more than
// PurgeZozodDays days ago (none when it is 0 or less), oldest first. The alarm being performed is never
// deleted, however old, so its action still finds it.
#pragma once

#include <cstdint>

void PurgeDoneAlarms(std::int32_t performedZozodNo);
