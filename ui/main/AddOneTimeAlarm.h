// Adds a snoozed copy or a quick alarm to the alarms (numbered by the file), with its rich-text note when it
// has one, and tells Main that the alarms changed. On a failure the file layer has told the user why, and
// nothing is added: a note that was written before a failed alarm is taken back.
#pragma once

#include "data/Alarms.h"

#include <optional>
#include <string>

bool AddOneTimeAlarm(const Alarms& alarm, const std::optional<std::string>& richText = std::nullopt);

// The note's rich text, whole; empty when the alarm has none.
std::string RichTextOf(std::int32_t zozodNo);
