// The window "Import Zozod Log From A Previous Version Of Dalmo Zozod": the folder and version of an earlier
// installation and a range of dates, then its alarm log taken over under a progress window. Runs on a
// thread of its own.
#pragma once

void ImportOldZozodLog();
