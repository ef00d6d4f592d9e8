// The alarm-log list, on a thread of its own: every entry of the log, newest first or by alarm, from which
// the user views an entry, prints or exports the log, and empties it.
#pragma once

void BrowseLog();
