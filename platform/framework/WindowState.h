// The window-state file "dalmowin.ini": where each window was when it last closed (one section per
// procedure name), the lists' formats (kept by ListFormat under the same sections) and the application font
// (section "AnyFont"). The file lies in the folder the program started in; the program body names it once.
#pragma once

#include "platform/core/IniFile.h"
#include "platform/runtime/DialogUnits.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace fw {

inline constexpr const char* kWindowStateFileName = "dalmowin.ini";

// Thread-safe. Until a folder is given, positions and formats are neither read nor kept.
void setWindowStateFolder(const std::filesystem::path& folder);
std::optional<core::IniFile> windowStateFile();

// The position the window had when it last closed; nothing when it never closed or the file is missing.
std::optional<rt::Rect> restoreWindowPosition(std::string_view procedure);
void saveWindowPosition(std::string_view procedure, const rt::Rect& position);

// Section "AnyFont": the application font that windows take over their own (-1 and empty = keep).
struct AnyFont {
    std::string FontName;
    int FontSize = -1;
    int FontColor = -1;
    int FontStyle = -1;
    int FontCharset = -1;
    int Disable = 0;
    friend bool operator==(const AnyFont&, const AnyFont&) = default;
};

AnyFont readAnyFont();
void writeAnyFont(const AnyFont& font);

} // namespace fw
