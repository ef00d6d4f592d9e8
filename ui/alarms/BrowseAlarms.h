// The alarm list: every alarm with a next date, loaded whole, from which the user adds, copies, changes,
// deletes, tests, queries and searches alarms. Main starts it on a thread of its own and passes its alarm
// commands on to it as user events (AddZozodEvent ... FindZozodEvent). Told that alarms changed
// (settings/AlarmsChanged.h), it reloads and passes AlarmsChangedEvent on to Main.
#pragma once

#include "data/Alarms.h"
#include "platform/framework/Request.h"
#include "ui/alarms/UpdateAlarms.h"

#include <functional>

// The alarm form as the list calls it: the request, the list's record (the highlighted alarm, or the one
// copied) and whether a new alarm is a copy of that record.
using AlarmFormProcedure = std::function<fw::Response(fw::Request, Alarms&, AlarmCopy)>;

// Without a form (none given), New, Change, Copy and Delete do nothing.
void BrowseAlarms(const AlarmFormProcedure& form);
