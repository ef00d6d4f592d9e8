// Opens a to-do item's related file, document or web address with the desktop's default application for
// it: the text, trailing blanks removed, is handed over as one argument, never to a shell, and a program
// file is opened as a document rather than run. An empty text opens nothing.
#pragma once

#include "platform/os/ShellOpener.h"

#include <string_view>

void OpenRelatedFile(os::ShellOpener& shell, std::string_view relatedFile);
