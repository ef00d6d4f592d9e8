// The criteria window of a report over a range of dates: two date entries, each with its calendar button,
// and OK, which starts the report on a thread of its own with the two day numbers as text, or Cancel.
#pragma once

#include "platform/core/DayNumber.h"
#include "platform/runtime/Threads.h"
#include "platform/runtime/WindowSpec.h"

// The controls every such window has (its spec places them).
inline constexpr const char* kFromDateField = "?FROMDATE";
inline constexpr const char* kToDateField = "?TODATE";
inline constexpr const char* kFromDateCalendar = "?G_CALBUTTON";
inline constexpr const char* kToDateCalendar = "?G_CALBUTTON:2";
inline constexpr const char* kDateRangePicture = "@d17";
inline constexpr const char* kDateRangeOk = "?OK";
inline constexpr const char* kDateRangeCancel = "?CANCEL";

// Its OK and Cancel, with what they say in the status bar while they have the focus.
rt::ControlSpec DateRangeOkButton();
rt::ControlSpec DateRangeCancelButton();

struct DateRangeCriteria {
    const rt::WindowSpec& window;
    rt::Procedure report;     // started with the from and the to date, each a day number as text
    core::DayNumber from = 0; // the dates shown when the window opens; 0 = empty
    core::DayNumber to = 0;
};

// Runs on the calling runtime thread until OK or Cancel; the report runs on without it. The window keeps its
// place in the window-state file under its procedure name; its spec gives it a status bar.
void RunDateRangeWindow(const DateRangeCriteria& criteria);
