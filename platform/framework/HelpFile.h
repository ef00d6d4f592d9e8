// The program's manual: a folder of HTML pages, the contents and one page for each help topic a window
// names (`rt::WindowSpec::helpTopic`). F1 in such a window, and its Help button, open that topic's page; the
// window manager does it for every window. The program says at start where the manual lies and how a page is
// opened; until then help opens nothing.
//
// One page per topic rather than one page with anchors: the desktop's opener drops a "#section" from a file's
// address, so a page is the only place it reliably opens at.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace fw {

inline constexpr const char* kHelpContents = "Contents"; // the manual's first page
inline constexpr const char* kHelpKey = "F1";
inline constexpr const char* kHelpButton = "?HELPBUTTON";

// The file of a topic's page: its words in lower case joined by hyphens, "Setting Your Preferences" gives
// "setting-your-preferences.html".
std::string helpPageName(std::string_view topic);

using HelpPageOpener = std::function<void(const std::filesystem::path& page)>;

// Thread-safe; an empty opener takes help away again.
void setHelpFile(std::filesystem::path manualFolder, HelpPageOpener opener);

// Opens the topic's page, on the calling thread.
void showHelp(std::string_view topic);

} // namespace fw
