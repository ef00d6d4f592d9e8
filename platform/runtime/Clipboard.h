// The clipboard (text). The runtime keeps the text; the View passes the program's changes on to the
// desktop and reports the desktop's changes with `takeClipboardFromDesktop`. Without a View the
// clipboard still works within the program.
#pragma once

#include <string>

namespace rt {

std::string clipboardText();
void setClipboardText(std::string text);
void takeClipboardFromDesktop(std::string text); // for the View: does not echo back to it

} // namespace rt
