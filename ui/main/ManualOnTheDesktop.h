// The manual's pages opened in the desktop's browser: what F1 and every Help button open (HelpFile.h). A page
// the desktop cannot open is told to the user as any document that cannot be opened.
#pragma once

#include "platform/os/ShellOpener.h"

#include <filesystem>

inline constexpr const char* kManualFolderName = "manual"; // beside the program

// `shell` must outlive the windows.
void UseManualOnTheDesktop(std::filesystem::path manualFolder, os::ShellOpener& shell);
