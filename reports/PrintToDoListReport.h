// The to-do report: the items due from one date to another, by due date, time and priority, with its
// progress window, preview and file outputs.
#pragma once

#include <string>

// The dates are day numbers written as text (a text that holds none reads as 0). Runs on the calling
// runtime thread and returns when the preview closes or the run is cancelled.
void PrintToDoListReport(const std::string& fromDate, const std::string& toDate);
