/*
 * Decides whether an export target is one of the program's own files, by resolving both the target
 * and the data folder to real paths and then comparing the file name without regard to case. With
 * no data folder or no target the answer is no.
 */
#include "exchange/ProgramFiles.h"

#include "platform/framework/WindowState.h"
#include "platform/store/DataFolder.h"
#include "settings/PasswordCipher.h"
#include "settings/SettingsFile.h"

#include <algorithm>
#include <cctype>

namespace {

// The character is taken as unsigned because std::tolower is undefined for negative values, which
// letters beyond ASCII can have.
std::string lowered(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

} // namespace

bool isProgramFile(const std::filesystem::path& target) {
    const std::filesystem::path folder = store::dataFolder();
    if (folder.empty() || target.empty())
        return false;
    std::error_code error;
    // Links and "..", and a relative name (taken from the current folder), all lead to where the file is.
    const std::filesystem::path where = std::filesystem::weakly_canonical(std::filesystem::absolute(target), error);
    const std::filesystem::path data = std::filesystem::weakly_canonical(folder, error);
    // Only files directly in the data folder count; the same name in a subfolder is not refused.
    if (where.parent_path() != data)
        return false;
    const std::string name = lowered(where.filename().string());
    // The ".tps-" test catches companions such as "alarms.tps-wal", which do not end in ".tps".
    return name.ends_with(".tps") || name.find(".tps-") != std::string::npos ||
           name == lowered(std::string(SettingsFile::kFileName)) || name == lowered(fw::kWindowStateFileName) ||
           name == lowered(std::string(PasswordCipher::kKeyFileName));
}

std::string programFileRefusal(const std::string& fileName) {
    return fileName + " is one of Dalmo Zozod's own files (its data or settings).\nPlease choose another file name.";
}
