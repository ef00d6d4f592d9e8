// The size a pop-up note was left at, kept in its alarm so the next note of that alarm opens at it.
#pragma once

#include <cstdint>

// Only the size is written, read afresh, so a change made meanwhile in the alarm form stays; false when the
// alarm is gone or the write failed (the user was told by the file layer).
bool KeepNoteSize(std::int32_t zozodNo, std::int32_t width, std::int32_t height);
