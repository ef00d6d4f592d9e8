// The list of holidays, on a thread of its own, with tagging and the deletion of the tagged holidays; its
// form is UpdateHolidays. When the list closes after the user pressed Insert, Change, Delete, Delete Tagged
// or Import, the business-day alarms are recalculated.
#pragma once

void BrowseHolidays();
