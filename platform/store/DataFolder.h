// The folder that holds the data files. It is fixed at start and always absolute, so no file is ever found
// through the process's current folder.
#pragma once

#include <filesystem>

namespace store {

// Thread-safe. A relative folder is refused (returns false).
bool setDataFolder(const std::filesystem::path& folder);
std::filesystem::path dataFolder();

} // namespace store
