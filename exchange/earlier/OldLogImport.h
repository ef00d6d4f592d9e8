// Taking over the alarm log of an earlier version, or the part of it logged between two dates (both
// included), newest entry first. Each entry is attached to the alarm taken over from the same old alarm
// number (the first in the imported-number order when there are several); an entry whose alarm was never
// taken over is skipped, and an entry taken over once is recognised by its position in the old file.
// Entries are stored in one transaction per step, so a long log is written quickly and a Cancel keeps
// every step stored before it.
#pragma once

#include "exchange/earlier/OldAlarmsImport.h"
#include "platform/core/DayNumber.h"

// Opens the version's old log file held against other writers until the import finishes; refused as the
// alarms import's files are.
OldFilesOpened OpenOldLogImport(int version, const std::filesystem::path& oldLog, core::DayNumber fromDate,
                                core::DayNumber toDate);
