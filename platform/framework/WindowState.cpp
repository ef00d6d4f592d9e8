/*
 * Stores window positions and the application font in one ini file, whose folder is shared under a
 * mutex. Each call builds its own IniFile through windowStateFile; while the folder is empty that
 * gives nothing, so reads return defaults and writes do nothing. The mutex guards the folder, not
 * the file access that follows.
 */
#include "platform/framework/WindowState.h"

#include <mutex>

namespace fw {
namespace {

constexpr const char* kAnyFont = "AnyFont";

std::mutex folderMutex;
std::filesystem::path stateFolder;

// Keys of a window's section.
constexpr const char* kXPos = "XPos";
constexpr const char* kYPos = "YPos";
constexpr const char* kWidth = "Width";
constexpr const char* kHeight = "Height";

// A key that is missing reads as the fallback; one that is present as its number.
int numberOr(const core::IniFile& file, std::string_view section, std::string_view key, int fallback) {
    // An empty value counts as missing: "Width=" gives the fallback, "Width=0" gives 0.
    return file.read(section, key).empty() ? fallback : static_cast<int>(file.readNumber(section, key));
}

} // namespace

// Takes effect from the next windowStateFile call; an empty path turns the keeping of state off
// again.
void setWindowStateFolder(const std::filesystem::path& folder) {
    std::lock_guard lock(folderMutex);
    stateFolder = folder;
}

std::optional<core::IniFile> windowStateFile() {
    std::lock_guard lock(folderMutex);
    if (stateFolder.empty())
        return std::nullopt;
    return core::IniFile(stateFolder / kWindowStateFileName);
}

std::optional<rt::Rect> restoreWindowPosition(std::string_view procedure) {
    const auto file = windowStateFile();
    // XPos stands for the whole section: without it nothing is restored. With only XPos=40 present
    // the result is {40, 0, 0, 0}.
    if (!file || file->read(procedure, kXPos).empty())
        return std::nullopt;
    return rt::Rect{numberOr(*file, procedure, kXPos, 0), numberOr(*file, procedure, kYPos, 0),
                    numberOr(*file, procedure, kWidth, 0), numberOr(*file, procedure, kHeight, 0)};
}

void saveWindowPosition(std::string_view procedure, const rt::Rect& position) {
    const auto file = windowStateFile();
    // The procedure name is the section name, so a window without one has no place to be saved.
    if (!file || procedure.empty())
        return;
    file->write(procedure, kXPos, std::to_string(position.x));
    file->write(procedure, kYPos, std::to_string(position.y));
    file->write(procedure, kWidth, std::to_string(position.width));
    file->write(procedure, kHeight, std::to_string(position.height));
}

AnyFont readAnyFont() {
    AnyFont font;
    const auto file = windowStateFile();
    if (!file)
        return font;
    // The name is cut to 31 bytes here and in writeAnyFont, so a name of 40 bytes comes back as
    // its first 31.
    font.FontName = file->read(kAnyFont, "FontName").substr(0, 31);
    font.FontSize = numberOr(*file, kAnyFont, "FontSize", -1);
    font.FontColor = numberOr(*file, kAnyFont, "FontColor", -1);
    font.FontStyle = numberOr(*file, kAnyFont, "FontStyle", -1);
    font.FontCharset = numberOr(*file, kAnyFont, "FontCharset", -1);
    // Only the number 1 disables; a missing key, 0 or 2 all read as 0.
    font.Disable = numberOr(*file, kAnyFont, "Disable", 0) == 1 ? 1 : 0;
    return font;
}

void writeAnyFont(const AnyFont& font) {
    const auto file = windowStateFile();
    if (!file)
        return;
    file->write(kAnyFont, "FontName", font.FontName.substr(0, 31));
    file->write(kAnyFont, "FontSize", std::to_string(font.FontSize));
    file->write(kAnyFont, "FontColor", std::to_string(font.FontColor));
    file->write(kAnyFont, "FontStyle", std::to_string(font.FontStyle));
    file->write(kAnyFont, "FontCharset", std::to_string(font.FontCharset));
    file->write(kAnyFont, "Disable", std::to_string(font.Disable));
}

} // namespace fw
