// Writing a report's files so that a failure or a cancelled run never leaves a half-written file behind:
// each file is written beside its final name and only renamed into place once complete.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace fw {

// Replaces (or creates) the file with the bytes. On failure the file is as it was and the error says why.
std::error_code replaceFile(const std::filesystem::path& file, std::string_view bytes);

// Replaces (or creates) a folder with the given files (names inside the folder, bytes), all or nothing.
struct FolderFile {
    std::string name;
    std::string bytes;
};
std::error_code replaceFolder(const std::filesystem::path& folder, const std::vector<FolderFile>& files);

} // namespace fw
