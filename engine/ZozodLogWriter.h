// The alarm log: one entry per fired, tested or skipped occurrence (and per note of the alarm form), each
// carrying a copy of the alarm as it stood, kept for the number of days the user chose.
#pragma once

#include <string_view>

inline constexpr std::string_view kSkipMissedZozod = "Skip Missed Zozod";

struct Alarms;
struct ZozodLog;

// The entry's text of an alarm's action when it fires or is tested; empty for an action code the program
// does not know, which is neither logged nor performed.
std::string_view ActionLogText(int action, bool testing);

// Whether alarms are logged at all (the user may turn logging off).
bool LoggingZozods();

// The entry that logs the alarm with the text (up to 50 characters), stamped now, not written.
ZozodLog ZozodLogEntry(const Alarms& alarm, std::string_view text);

// Logs the alarm in the calling thread's Alarms buffer with the text (up to 50 characters), unless logging
// is turned off, then purges the log. False when the entry could not be written (the user was told).
bool WriteZozodLog(std::string_view text);

// Deletes up to 101 of the oldest entries that are more than MaxDaysInLog days old (none when it is 0 or
// less), so each call stays short.
void PurgeZozodLog();
