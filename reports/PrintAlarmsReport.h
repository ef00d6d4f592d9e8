// The outstanding-alarms report: the alarms not done whose next date lies in a range, earliest first,
// restricted to the actions the user ticked (actions 11 and 12, a document and a web page, have no tick and
// always pass), with its progress window, preview and file outputs.
#pragma once

#include "data/Alarms.h"
#include "platform/core/DayNumber.h"
#include "platform/framework/Report.h"
#include "platform/framework/ReportDefinition.h"

#include <array>

// The actions 0 to 10 have a tick each.
inline constexpr int kTickedActions = 11;

struct OutstandingAlarmsCriteria {
    core::DayNumber from = 0; // both ends included
    core::DayNumber to = 0;
    std::array<bool, kTickedActions> actions{}; // by action number
};

const fw::ReportDefinition& PrintAlarmsLayout();
fw::DocumentInfo PrintAlarmsPdfInfo();

fw::BandValues PrintAlarmsHeader(const OutstandingAlarmsCriteria& criteria);
fw::BandValues PrintAlarmsDetail(const Alarms& alarm);
// True when the alarm is not done, its next date is in the range and its action is ticked (or has no tick).
bool IsOutstandingAlarmPrinted(const Alarms& alarm, const OutstandingAlarmsCriteria& criteria);

// Runs on the calling runtime thread; returns when the preview closes or the run is cancelled.
void PrintAlarmsReport(const OutstandingAlarmsCriteria& criteria);
