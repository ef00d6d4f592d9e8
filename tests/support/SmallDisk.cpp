/*
 * Mounts a tmpfs of the given size or, when that is refused, lowers the process's file-size limit.
 * The constructor then writes a probe file past the size and sets unavailable_ when the error is
 * not the one fullError() names. mounted_ tells the later methods which way is in use, and the
 * destructor calls lift() before it unmounts or restores the signal handler.
 */
#include "tests/support/SmallDisk.h"

#include <fcntl.h>
#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <limits>

namespace testing_support {
namespace {

// Writes blocks into the file until a write fails or more than `bytes` went in; the error of the failed
// write, or 0 when none failed.
int writeUntilRefused(const std::filesystem::path& file, std::size_t bytes) {
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (fd < 0)
        return errno;
    const std::string block(4096, 'x');
    int error = 0;
    // The bound is inclusive so that the size is really exceeded: with 8192 bytes and no limit,
    // three blocks of 4096 go in before the loop ends.
    for (std::size_t written = 0; written <= bytes;) {
        const ssize_t done = ::write(fd, block.data(), block.size());
        if (done < 0) {
            error = errno;
            break;
        }
        written += static_cast<std::size_t>(done);
    }
    ::close(fd);
    return error;
}

} // namespace

SmallDisk::SmallDisk(std::size_t bytes) {
    const std::string options = "size=" + std::to_string(bytes) + ",mode=0700";
    mounted_ = ::mount("tmpfs", folder_.path().c_str(), "tmpfs", MS_NOSUID | MS_NODEV, options.c_str()) == 0;
    if (!mounted_) {
        ::getrlimit(RLIMIT_FSIZE, &previous_);
        // By default SIGXFSZ would end the process at the first write past the limit; ignored, it
        // lets write answer EFBIG.
        previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limited = previous_;
        // Only the soft limit is lowered, so lift() may raise it again without privileges.
        limited.rlim_cur = bytes;
        limited_ = ::setrlimit(RLIMIT_FSIZE, &limited) == 0;
    }
    if (!mounted_ && !limited_) {
        unavailable_ = "this process may neither mount a small tmpfs nor limit the size of its files";
        return;
    }
    const std::filesystem::path probe = folder_.file(".probe");
    if (writeUntilRefused(probe, bytes) != fullError().value())
        unavailable_ = "a write past " + std::to_string(bytes) + " bytes was not refused with \"" +
                       fullError().message() + "\"";
    ::unlink(probe.c_str());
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

bool SmallDisk::fill(const std::string& name) const {
    return mounted_ && writeUntilRefused(file(name), std::numeric_limits<std::size_t>::max()) == ENOSPC;
}

void SmallDisk::lift() {
    if (mounted_)
        ::mount("tmpfs", folder_.path().c_str(), "tmpfs", MS_REMOUNT | MS_NOSUID | MS_NODEV, "size=64m");
    if (limited_)
        ::setrlimit(RLIMIT_FSIZE, &previous_);
    // Cleared so that a second call, as from the destructor, does not set the limit again.
    limited_ = false;
}

} // namespace testing_support
