// The to-do report's layout and its detail line: the items, in order of their due date, time and priority,
// whose due date lies between the from and the to date, both included, complete or not.
#pragma once

#include "data/ToDoItems.h"
#include "platform/core/DayNumber.h"
#include "platform/framework/Report.h"
#include "platform/framework/ReportDefinition.h"

const fw::ReportDefinition& ToDoReportLayout();

// The report's document information for the PDF output.
fw::DocumentInfo ToDoReportPdfInfo();

fw::BandValues ToDoReportHeader(core::DayNumber from, core::DayNumber to);
fw::BandValues ToDoReportDetail(const ToDoItems& item);

// Prints the item's detail line when its due date lies from `from` to `to`, both included.
void PrintToDoItem(fw::Report& report, const ToDoItems& item, core::DayNumber from, core::DayNumber to);
