// The Preferences window: every key of section AdminPreferences, the seven global hot keys and the
// application font, the program's user service, and a test e-mail. It works on copies loaded when it opens
// and writes them back only on Save, which then tells Main to take the hot keys and the login state again.
// Runs on a thread of its own.
#pragma once

#include "engine/RunProgram.h"
#include "platform/os/UserService.h"

#include <filesystem>

struct PreferencesServices {
    ProgramRunner runner;                 // starts the utility program for the test e-mail
    std::filesystem::path utilityProgram; // by its full path, never looked for on PATH
    os::UserService* service = nullptr;   // none: the service buttons say it cannot be done here
};

void Preferences(const PreferencesServices& services);
