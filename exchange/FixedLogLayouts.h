// The lines of the two fixed text layouts of the alarm log: the CSV file and the text report. Both show
// the log date by the desktop's short date and the log time by its short time.
#pragma once

#include "data/ZozodLog.h"

#include <string>
#include <vector>

inline constexpr const char* kFixedCsvHead = "LogDate,LogTime,LogDesc,ZozodNo,ActionCode,ActionDescription,ZozodNote,Recurrence";

// One entry's CSV line: eight fields separated by ",", text fields without trailing blanks. A field that
// holds a comma, a double quote or a line break is quoted (its quotes doubled), so a CSV reader finds the
// same eight fields; the rest are written as they are. The line is cut at 300 characters; a quoted field
// the cut falls in keeps its closing quote.
std::string fixedCsvLine(const ZozodLog& entry);

// The four head lines of the text report, as at the given day and time.
std::vector<std::string> fixedTextHead(std::int32_t today, std::int32_t now);
// One entry's line of the text report: columns of fixed width separated by one blank.
std::string fixedTextLine(const ZozodLog& entry);

// Quotes a CSV field when it holds a comma, a double quote or a line break.
std::string csvField(std::string_view text);
