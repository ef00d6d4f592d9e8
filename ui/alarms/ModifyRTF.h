// The editor of an alarm's rich-text note, on the alarm form's thread. OK stores the note at once under the
// alarm's number, one note per alarm; Close stores nothing.
#pragma once

#include <cstdint>

void ModifyRTF(std::int32_t alarmNumber);
