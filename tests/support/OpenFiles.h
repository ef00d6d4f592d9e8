// The files this process holds open in a folder, as /proc shows them: a file removed while open keeps its
// old name with " (deleted)" after it.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace testing_support {

inline std::vector<std::string> openFilesIn(const std::filesystem::path& folder) {
    std::vector<std::string> open;
    for (const auto& fd : std::filesystem::directory_iterator("/proc/self/fd")) {
        std::error_code gone; // the descriptor the listing itself used
        const std::string target = std::filesystem::read_symlink(fd.path(), gone).string();
        if (!gone && target.starts_with(folder.string() + "/"))
            open.push_back(target);
    }
    return open;
}

} // namespace testing_support
