// The alarm form: one alarm added, copied, changed, viewed or deleted, on the caller's thread.
//
//   Alarms chosen = ...;                               // the caller's record: the alarm to change or copy
//   if (UpdateAlarms(fw::Request::Change, chosen) == fw::Response::Completed) { /* chosen: as saved */ }
//   UpdateAlarms(fw::Request::Insert, chosen, AlarmCopy::OfRecord); // a new alarm primed from `chosen`
//
// A new alarm (or copy) is numbered and stored at once with no next date, so it never fires before the
// user saves it; Cancel deletes it again with whatever was stored under its number. Called with the delete
// request the form only asks "Are you sure you want to delete the highlighted record?".
//
// The caller's record comes back as saved when the answer is completed, and as it was otherwise; the thread's
// Alarms buffer is left holding the same. The next-alarm globals are brought up to date as the form closes.
#pragma once

#include "data/Alarms.h"
#include "platform/framework/Request.h"

enum class AlarmCopy { No, OfRecord };

fw::Response UpdateAlarms(fw::Request request, Alarms& alarm, AlarmCopy copy = AlarmCopy::No);
