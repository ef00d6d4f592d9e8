// A message the engine has for the user, shown on a thread of its own so that Main's timer keeps firing
// alarms while it waits for its OK.
#pragma once

#include "engine/UserMessage.h"

void ShowUserMessageAside(const UserMessage& message);
