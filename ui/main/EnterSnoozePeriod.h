// The window "Snooze Zozod" that a note's Snooze button opens on a thread of its own, with the alarm number
// as text: the note comes back, as a new one-time alarm copied from the fired one, in so many days, hours
// and minutes or at a date and time. The fired alarm itself is never changed.
#pragma once

#include <cstdint>
#include <string>

void EnterSnoozePeriod(const std::string& zozodNo, const std::string& = {});

// The alarm number a note or its snooze window is started with; 0 (no alarm) for anything else.
std::int32_t ZozodNoParameter(const std::string& text);
