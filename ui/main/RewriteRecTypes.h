// The sixteen rows of RecTypes, written afresh at every start before any alarm is read or written: the
// alarm's value check looks its recurrence type up there.
#pragma once

void RewriteRecTypes();
