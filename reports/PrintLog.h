// The alarm-log report: the entries logged from one date to another, newest first, with its progress
// window, preview and file outputs.
#pragma once

#include <string>

// The dates are day numbers written as text (a text that holds none reads as 0). Runs on the calling
// runtime thread and returns when the preview closes or the run is cancelled.
void PrintLog(const std::string& fromDate, const std::string& toDate);
