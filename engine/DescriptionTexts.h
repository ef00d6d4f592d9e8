// The one-line texts that name an alarm's action and summarise its recurrence, shown in the alarm list,
// the reports and the exports, and stored with each alarm and log entry.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The short name of an action code (at most 20 characters); empty for an unknown code. The FTP action
// (7) reads "FTP Upload" when ftpUpload is 0 and "FTP Download" when it is 1 (Alarms::FTPFgUpload).
std::string_view ActionDescription(int action, int ftpUpload);
// Every short name ActionDescription gives, each once: what a column of them must have room for.
std::vector<std::string> EveryActionDescription();

// The summary of a recurrence, cut at 60 characters, such as "5 Minutes", "Last Mon Fri Every 2 Mths" or
// "Every 1 Mths on 1st Business Day on or after day 15". daysOfWeek are the alarm's weekday flags, Monday
// first (Alarms::DaysOfWeek), non-zero when ticked; onOrAfterDay is used by type 13 only. Empty for a type
// outside 0 to 15.
std::string RecurrenceDescription(int recurType, std::int32_t count,
                                  const std::array<std::int32_t, 7>& daysOfWeek, std::int32_t onOrAfterDay);
