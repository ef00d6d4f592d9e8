#include "tests/support/SmallDisk.h"

#include <sys/mount.h>

namespace testing_support {

SmallDisk::SmallDisk(std::size_t bytes) {
    const std::string options = "size=" + std::to_string(bytes) + ",mode=0700";
    mounted_ = ::mount("tmpfs", folder_.path().c_str(), "tmpfs", MS_NOSUID | MS_NODEV, options.c_str()) == 0;
    if (mounted_)
        return;
    ::getrlimit(RLIMIT_FSIZE, &previous_);
    previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limited = previous_;
    limited.rlim_cur = bytes;
    limited_ = ::setrlimit(RLIMIT_FSIZE, &limited) == 0;
}

SmallDisk::~SmallDisk() {
    lift();
    if (mounted_)
        ::umount2(folder_.path().c_str(), MNT_DETACH);
    else
        std::signal(SIGXFSZ, previousHandler_);
}

std::error_code SmallDisk::fullError() const {
    return std::make_error_code(mounted_ ? std::errc::no_space_on_device : std::errc::file_too_large);
}

void SmallDisk::lift() {
    if (mounted_)
        ::mount("tmpfs", folder_.path().c_str(), "tmpfs", MS_REMOUNT | MS_NOSUID | MS_NODEV, "size=64m");
    if (limited_)
        ::setrlimit(RLIMIT_FSIZE, &previous_);
    limited_ = false;
}

} // namespace testing_support
