// "Print Alarms": asks for the actions and the range of next dates, then runs the outstanding-alarms report
// on this thread and closes when the report's preview does.
#pragma once

void PrintAlarms();
