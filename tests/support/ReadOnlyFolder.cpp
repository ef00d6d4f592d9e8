/*
 * Binds the folder onto an empty temporary folder and remounts that view read only; when either
 * mount call fails, it takes the write permissions away instead. A probe file then decides what
 * holds() reports, whichever way was used. mounted_ records the way, and the destructor undoes
 * that one.
 */
#include "tests/support/ReadOnlyFolder.h"

#include <fcntl.h>
#include <sys/mount.h>
#include <unistd.h>

namespace testing_support {
namespace {

constexpr auto kWrites = std::filesystem::perms::owner_write | std::filesystem::perms::group_write |
                         std::filesystem::perms::others_write;

void permitWrites(const std::filesystem::path& folder, bool permit) {
    const auto change = permit ? std::filesystem::perm_options::add : std::filesystem::perm_options::remove;
    std::error_code ignored;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ignored))
        std::filesystem::permissions(entry.path(), kWrites, change, ignored);
    std::filesystem::permissions(folder, kWrites, change, ignored);
}

// Whether this process can create a file in the folder.
bool canWriteIn(const std::filesystem::path& folder) {
    const std::filesystem::path probe = folder / ".write-probe";
    // O_EXCL refuses an existing file, so the unlink below removes only what this call created.
    const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0600);
    if (fd < 0)
        return false;
    ::close(fd);
    ::unlink(probe.c_str());
    return true;
}

} // namespace

ReadOnlyFolder::ReadOnlyFolder(const std::filesystem::path& folder) : folder_(folder) {
    mounted_ = ::mount(folder.c_str(), view_.path().c_str(), nullptr, MS_BIND, nullptr) == 0;
    // Linux ignores MS_RDONLY on the first bind call, so making the view read only takes a second,
    // remounting call.
    if (mounted_ &&
        ::mount(nullptr, view_.path().c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) == 0) {
        path_ = view_.path();
    } else {
        // A bind that could not be made read only is detached before falling back.
        if (mounted_)
            ::umount2(view_.path().c_str(), MNT_DETACH);
        mounted_ = false;
        path_ = folder;
        permitWrites(folder, false);
    }
    holds_ = !canWriteIn(path_);
}

ReadOnlyFolder::~ReadOnlyFolder() {
    if (mounted_)
        ::umount2(view_.path().c_str(), MNT_DETACH);
    else
        permitWrites(folder_, true);
}

} // namespace testing_support
