// The helpers of every window of the program, started and stopped in their fixed order.
#pragma once

#include "platform/framework/WindowHelpers.h"

// From now on every window the window manager opens carries them.
void InstallWindowHelpers();
