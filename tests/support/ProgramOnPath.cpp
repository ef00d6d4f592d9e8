/*
 * Searches the folders of PATH from left to right and returns the first existing entry with the
 * given name.
 */
#include "tests/support/ProgramOnPath.h"

#include <cstdlib>
#include <sstream>

namespace testing_support {

std::filesystem::path programOnPath(const std::string& name) {
    const char* path = std::getenv("PATH");
    std::istringstream folders(path != nullptr ? path : "");
    for (std::string folder; std::getline(folders, folder, ':');) {
        const std::filesystem::path candidate = std::filesystem::path(folder) / name;
        // An empty element would make the candidate relative to the working folder.
        if (!folder.empty() && std::filesystem::exists(candidate))
            return candidate;
    }
    return {};
}

} // namespace testing_support
