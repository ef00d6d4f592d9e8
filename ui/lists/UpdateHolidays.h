// The form of one holiday, run on its caller's thread over that thread's Holidays buffer.
#pragma once

#include "platform/framework/Request.h"

fw::Response UpdateHolidays(fw::Request request);
