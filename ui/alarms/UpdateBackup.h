// The form of one backup source line, run on its caller's thread over that thread's Backup buffer; a new line
// belongs to the given alarm and is an Include line.
#pragma once

#include "platform/framework/Request.h"

#include <cstdint>

fw::Response UpdateBackup(fw::Request request, std::int32_t alarmNumber);
