// The form of one contact, run on its caller's thread over that thread's Contacts buffer.
#pragma once

#include "platform/framework/Request.h"

fw::Response UpdateContacts(fw::Request request);
