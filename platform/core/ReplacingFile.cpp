/*
 * Builds a file's new content under a temporary name beside the target and puts it in place only
 * when it is complete, so a failed write leaves the old file as it was. The calls go create(),
 * write() as often as needed, then one commit. fd_ is the state they share: while it is open, a
 * temporary file exists that this object must remove; at -1 there is nothing to clean up, so the
 * destructor does nothing after a commit.
 */
#include "platform/core/ReplacingFile.h"

#include <atomic>
#include <cerrno>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace core {
namespace {

// Cutting a long name leaves room for the process number and the counter within the usual limit of
// 255 bytes.
constexpr std::size_t kNameKept = 200;
constexpr int kNameAttempts = 100;

std::error_code lastError() {
    return {errno, std::generic_category()};
}

class WriteProtectedCategory : public std::error_category {
public:
    const char* name() const noexcept override { return "write-protected"; }
    std::string message(int) const override { return "The file is write-protected"; }
    std::error_condition default_error_condition(int) const noexcept override {
        return std::errc::permission_denied;
    }
};

// The name lies in the target's own folder because rename() and link() do not work across file
// systems. The process number and the counter keep programs and threads apart.
std::filesystem::path temporaryNameFor(const std::filesystem::path& target) {
    static std::atomic<unsigned> counter{0};
    return target.parent_path() / ("." + target.filename().string().substr(0, kNameKept) + "." +
                                   std::to_string(::getpid()) + "." + std::to_string(counter++) + ".tmp");
}

void syncFolder(const std::filesystem::path& folder) {
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

} // namespace

// Compares equal to std::errc::permission_denied but has its own category and message, so a caller
// can tell it from other refusals. The category is static because error codes refer to it.
std::error_code writeProtectedError() {
    static const WriteProtectedCategory category;
    return {EACCES, category};
}

std::error_code checkReplaceable(const std::filesystem::path& target) {
    if (target.filename().empty())
        return std::make_error_code(std::errc::is_a_directory);
    struct stat existing {};
    if (::stat(target.c_str(), &existing) != 0)
        return errno == ENOENT ? std::error_code{} : lastError();
    if (S_ISDIR(existing.st_mode))
        return std::make_error_code(std::errc::is_a_directory);
    // The write bits count even for a user the system lets write anything: they are the owner's "keep".
    if (!S_ISREG(existing.st_mode) || (existing.st_mode & 0222) == 0 || ::access(target.c_str(), W_OK) != 0)
        return writeProtectedError();
    return {};
}

ReplacingFile::~ReplacingFile() {
    abandon();
}

ReplacingFile::ReplacingFile(ReplacingFile&& other) noexcept
    : target_(std::move(other.target_)), temporary_(std::move(other.temporary_)),
      fd_(std::exchange(other.fd_, -1)) {}

ReplacingFile& ReplacingFile::operator=(ReplacingFile&& other) noexcept {
    if (this != &other) {
        abandon();
        target_ = std::move(other.target_);
        temporary_ = std::move(other.temporary_);
        fd_ = std::exchange(other.fd_, -1);
    }
    return *this;
}

std::error_code ReplacingFile::create(const std::filesystem::path& target, mode_t newFileMode) {
    abandon();
    if (const std::error_code refused = checkReplaceable(target))
        return refused;
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        std::filesystem::path temporary = temporaryNameFor(target);
        const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, newFileMode);
        if (fd < 0) {
            if (errno == EEXIST || errno == EINTR)
                continue;
            return lastError();
        }
        struct stat existing {};
        // A replacement takes over the permissions of the file it replaces; newFileMode counts
        // only for a new target.
        if (::stat(target.c_str(), &existing) == 0 && ::fchmod(fd, existing.st_mode & 07777) != 0) {
            const std::error_code error = lastError();
            ::close(fd);
            ::unlink(temporary.c_str());
            return error;
        }
        // Set only once everything has worked, so a failed create() leaves the object empty.
        target_ = target;
        temporary_ = std::move(temporary);
        fd_ = fd;
        return {};
    }
    return std::make_error_code(std::errc::file_exists);
}

std::error_code ReplacingFile::write(std::string_view bytes) {
    if (fd_ < 0)
        return std::make_error_code(std::errc::bad_file_descriptor);
    // A write that fails halfway is cut back to this position where the system allows it, so the
    // file keeps the earlier writes and nothing of this one.
    const off_t start = ::lseek(fd_, 0, SEEK_CUR);
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd_, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR)
                continue;
            const std::error_code error = lastError();
            if (start >= 0 && ::ftruncate(fd_, start) == 0)
                ::lseek(fd_, start, SEEK_SET);
            return error;
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return {};
}

std::error_code ReplacingFile::commit() {
    return finish(true);
}

std::error_code ReplacingFile::commitIfAbsent() {
    return finish(false);
}

std::error_code ReplacingFile::finish(bool replaceExisting) {
    if (fd_ < 0)
        return std::make_error_code(std::errc::bad_file_descriptor);
    std::error_code error;
    if (::fsync(fd_) != 0)
        error = lastError();
    // The first error is the one kept. fd_ is cleared even when closing fails, so the descriptor
    // is not closed twice.
    if (::close(std::exchange(fd_, -1)) != 0 && !error)
        error = lastError();
    // A target write-protected since create() is not replaced either.
    if (!error && replaceExisting)
        error = checkReplaceable(target_);
    if (!error) {
        // rename() replaces the target in one step; link() fails when the target exists, so
        // commitIfAbsent() needs no separate check that another program could slip past.
        const int placed = replaceExisting ? ::rename(temporary_.c_str(), target_.c_str())
                                           : ::link(temporary_.c_str(), target_.c_str());
        if (placed != 0)
            error = lastError();
    }
    // After link() the file has two names, so the temporary one goes even on success; after
    // rename() it is already gone.
    if (error || !replaceExisting)
        ::unlink(temporary_.c_str());
    // The new name is an entry in the folder, so the folder must be synced too for it to last
    // through a crash.
    if (!error)
        syncFolder(target_.parent_path());
    temporary_.clear();
    return error;
}

void ReplacingFile::abandon() {
    if (fd_ < 0)
        return;
    ::close(std::exchange(fd_, -1));
    ::unlink(temporary_.c_str());
    temporary_.clear();
}

std::error_code replaceFile(const std::filesystem::path& target, std::string_view bytes, mode_t newFileMode) {
    ReplacingFile file;
    std::error_code error = file.create(target, newFileMode);
    if (!error)
        error = file.write(bytes);
    if (!error)
        error = file.commit();
    return error;
}

} // namespace core
