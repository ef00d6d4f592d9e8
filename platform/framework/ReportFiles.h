// Writing a report's folder of pages so that a failure or a cancelled run never leaves a half-written one
// behind: the folder is written beside its final name and only renamed into place once complete. Single
// files go through core::replaceFile.
#pragma once

#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

namespace fw {

// Replaces (or creates) a folder with the given files (names inside the folder, bytes), all or nothing.
struct FolderFile {
    std::string name;
    std::string bytes;
};
std::error_code replaceFolder(const std::filesystem::path& folder, const std::vector<FolderFile>& files);

} // namespace fw
