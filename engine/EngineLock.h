// The engine's one lock: the due check holds it while it reads, fires and moves an alarm, and so does
// whatever must not meet it half-way (the start or end of a snooze-all).
#pragma once

#include "platform/core/CheckedMutex.h"

#include <mutex>

std::unique_lock<core::CheckedMutex> lockEngine();
