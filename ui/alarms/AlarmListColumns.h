// What the alarm list shows of an alarm and what its query asks about: the columns (a time under the next
// date), the names a search reports a match in, and the fields of the query by example with their pictures.
#pragma once

#include "data/Alarms.h"
#include "platform/framework/BrowseList.h"
#include "platform/framework/Query.h"

#include <functional>
#include <string>
#include <vector>

inline constexpr int kNextZozodColumn = 2; // the column with the time on its second line

std::vector<fw::BrowseColumn<Alarms>> alarmListColumns();
// The time shown under the next date.
fw::BrowseColumn<Alarms> alarmListTimeBelow();

// "Action", "Next Zozod" ... "Sound File", one per column.
std::vector<std::string> alarmListColumnNames();

std::vector<fw::QueryField> alarmQueryFields();
// One value per query field, in the fields' order.
std::vector<std::function<store::Value(const Alarms&)>> alarmQueryValues();
