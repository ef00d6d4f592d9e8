#include "platform/framework/ReportFiles.h"

#include "platform/core/ReplacingFile.h"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <unistd.h>

namespace fw {

namespace {

// A name beside the target that no other writer in this process or another picks at the same moment.
std::filesystem::path scratchName(const std::filesystem::path& target) {
    static std::atomic<unsigned> counter{0};
    std::filesystem::path scratch = target;
    scratch += ".part" + std::to_string(::getpid()) + "_" + std::to_string(counter++);
    return scratch;
}

std::error_code lastError() {
    return {errno, std::generic_category()};
}

} // namespace

std::error_code replaceFolder(const std::filesystem::path& folder, const std::vector<FolderFile>& files) {
    const std::filesystem::path scratch = scratchName(folder);
    std::error_code error;
    std::error_code ignored;
    if (std::filesystem::exists(folder) && ::access(folder.c_str(), W_OK) != 0)
        return core::writeProtectedError();
    if (!std::filesystem::create_directory(scratch, error) && !error)
        error = std::make_error_code(std::errc::file_exists);
    for (const FolderFile& file : files) {
        if (error)
            break;
        error = core::replaceFile(scratch / file.name, file.bytes);
    }
    if (!error) {
        // A folder cannot be renamed over one that holds files: the old one goes first, the moment before.
        const std::filesystem::path old = scratchName(folder);
        const bool hadOld = std::filesystem::exists(folder);
        if (hadOld && std::rename(folder.c_str(), old.c_str()) != 0)
            error = lastError();
        if (!error && std::rename(scratch.c_str(), folder.c_str()) != 0) {
            error = lastError();
            if (hadOld)
                std::rename(old.c_str(), folder.c_str());
        }
        if (!error && hadOld)
            std::filesystem::remove_all(old, ignored);
    }
    if (error)
        std::filesystem::remove_all(scratch, ignored);
    return error;
}

} // namespace fw
