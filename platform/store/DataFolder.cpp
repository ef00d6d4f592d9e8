/*
 * Keeps one process-wide folder path behind a mutex; it is empty until an absolute path is set,
 * and a refused path changes nothing.
 */
#include "platform/store/DataFolder.h"

#include <mutex>

namespace store {
namespace {

std::mutex folderMutex;
std::filesystem::path folder;

} // namespace

bool setDataFolder(const std::filesystem::path& newFolder) {
    if (!newFolder.is_absolute())
        return false;
    std::lock_guard lock(folderMutex);
    folder = newFolder;
    return true;
}

std::filesystem::path dataFolder() {
    std::lock_guard lock(folderMutex);
    return folder;
}

} // namespace store
