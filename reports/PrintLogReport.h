// The alarm-log report's layout and its detail line: the entries of the alarm log, read newest first, whose
// log date lies between the from and the to date, both included.
#pragma once

#include "data/ZozodLog.h"
#include "platform/core/DayNumber.h"
#include "platform/framework/Report.h"
#include "platform/framework/ReportDefinition.h"

const fw::ReportDefinition& PrintLogLayout();

// The report's document information for the PDF output.
fw::DocumentInfo PrintLogPdfInfo();

fw::BandValues PrintLogHeader(core::DayNumber from, core::DayNumber to);
// The detail line of an entry, with its short note (the first 30 characters of the note) and action text.
fw::BandValues PrintLogDetail(const ZozodLog& entry);

// Prints the entry's detail line when its log date lies from `from` to `to`, both included.
void PrintLogEntry(fw::Report& report, const ZozodLog& entry, core::DayNumber from, core::DayNumber to);
