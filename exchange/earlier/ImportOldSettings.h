// The window "Import Settings From A Previous Version Of Dalmo Zozod": the folder and version of an earlier
// installation, then its settings (when asked) and its alarms taken over under a progress window. Runs on a
// thread of its own.
#pragma once

void ImportOldSettings();
