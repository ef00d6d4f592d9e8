// The window "Export Zozod Log": the user picks one of the four exports of the alarm log (own-format CSV,
// or fixed CSV, spreadsheet or text into a named file) and runs it. Opened from the log list's Export
// button on the list's thread, and from Main's menu on a thread of its own.
#pragma once

void ExportLogWindow();
