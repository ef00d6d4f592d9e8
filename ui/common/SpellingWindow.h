// The spelling window: each word of a text that the dictionary does not know, in turn, with the
// dictionary's suggestions; the user changes it (here, or everywhere in the text) or lets it stand (here,
// or everywhere). Runs on the calling thread, over the window that asked.
#pragma once

#include "platform/os/Spelling.h"

#include <string>

// The text as the user left it; the text unchanged when the user cancels. No window opens when every word
// is known.
std::string CheckSpelling(const std::string& text, os::Spelling& spelling);
