// The form of one to-do category, run on its caller's thread over that thread's ToDoCats buffer.
#pragma once

#include "platform/framework/Request.h"

fw::Response UpdateToDoCats(fw::Request request);
