// The window "About": the product's name, version and logo, and two contact lines that open the user's
// mail program and browser through the desktop's default application.
#pragma once

#include "platform/os/ShellOpener.h"

void About(os::ShellOpener& shell);
