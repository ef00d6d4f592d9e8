// Reading one alarm by its number into the calling thread's Alarms buffer: what a thread does when another
// thread hands it an alarm, since record buffers are never shared.
#pragma once

#include <cstdint>

// False when there is no such alarm; the buffer then holds a cleared record.
bool ReadZozod(std::int32_t zozodNo);
