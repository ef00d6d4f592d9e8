// The holiday import as the program runs it, from Main's menu and from the holiday list alike: the import
// wizard on the calling thread, then the business-day alarms moved under the holidays as it left them.
#pragma once

void ImportHolidaysAndRecalculate();
