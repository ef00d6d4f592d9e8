#include "libs/tabulor/XlsOutputFile.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <string>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace tabulor {
namespace {

constexpr int kNameAttempts = 16;

// The error number of the call that just failed; some stdio calls fail without setting one.
int lastError() {
    return errno != 0 ? errno : EIO;
}

// The program's rule for temporary names: hidden, beside the target, unique to this process and call.
std::filesystem::path temporaryNameBeside(const std::filesystem::path& target) {
    static std::atomic<unsigned> counter{0};
    return target.parent_path() / ("." + target.filename().string().substr(0, 200) + "." +
                                   std::to_string(::getpid()) + "." + std::to_string(counter++) + ".tmp");
}

} // namespace

XlsOutputFile::~XlsOutputFile() {
    if (file_)
        discard();
}

int XlsOutputFile::create(const std::filesystem::path& target) {
    if (file_)
        return EBUSY;
    struct stat existing {};
    const bool replacing = ::stat(target.c_str(), &existing) == 0;
    if (replacing && S_ISDIR(existing.st_mode))
        return EISDIR;
    // The write bits count even for a user the system lets write anything: they are the owner's "keep".
    if (replacing &&
        (!S_ISREG(existing.st_mode) || (existing.st_mode & 0222) == 0 || ::access(target.c_str(), W_OK) != 0))
        return EACCES;
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        const std::filesystem::path temporary = temporaryNameBeside(target);
        errno = 0;
        // "x": never take over a file that is already there; "+": records go in before the cells at the end.
        file_.reset(std::fopen(temporary.c_str(), "w+bx"));
        if (!file_) {
            if (errno != EEXIST)
                return lastError();
            continue;
        }
        target_ = target;
        temporary_ = temporary;
        failure_ = 0;
        size_ = 0;
        if (replacing && ::fchmod(::fileno(file_.get()), existing.st_mode & 07777) != 0) {
            const int error = lastError();
            discard();
            return error;
        }
        return 0;
    }
    return EEXIST;
}

int XlsOutputFile::write(std::string_view bytes) {
    if (!file_)
        return EBADF;
    if (failure_ != 0)
        return failure_;
    errno = 0;
    if (std::fwrite(bytes.data(), 1, bytes.size(), file_.get()) != bytes.size())
        return fail(lastError());
    size_ += bytes.size();
    return 0;
}

int XlsOutputFile::flush() {
    if (!file_)
        return EBADF;
    if (failure_ != 0)
        return failure_;
    errno = 0;
    if (std::fflush(file_.get()) != 0)
        return fail(lastError());
    return 0;
}

int XlsOutputFile::commit(std::uint64_t at, std::string_view inserted) {
    if (!file_)
        return EBADF;
    if (flush() == 0 && !inserted.empty())
        insert(at, inserted);
    if (failure_ == 0) {
        errno = 0;
        if (::fsync(::fileno(file_.get())) != 0)
            fail(lastError());
        errno = 0;
        if (std::fclose(file_.release()) != 0 && failure_ == 0)
            fail(lastError());
    }
    if (failure_ != 0) {
        const int failure = failure_;
        discard();
        return failure;
    }
    std::error_code error;
    std::filesystem::rename(temporary_, target_, error);
    if (error) {
        discard();
        return error.value();
    }
    return 0;
}

// Moves everything from `at` on along by the inserted bytes, a block at a time from the end, and writes them
// into the gap.
int XlsOutputFile::insert(std::uint64_t at, std::string_view inserted) {
    constexpr std::uint64_t kBlock = 64 * 1024;
    std::string block;
    std::FILE* file = file_.get();
    errno = 0;
    for (std::uint64_t end = size_; end > at;) {
        const std::uint64_t length = std::min(kBlock, end - at);
        end -= length;
        block.resize(length);
        if (std::fseek(file, static_cast<long>(end), SEEK_SET) != 0 ||
            std::fread(block.data(), 1, block.size(), file) != block.size() ||
            std::fseek(file, static_cast<long>(end + inserted.size()), SEEK_SET) != 0 ||
            std::fwrite(block.data(), 1, block.size(), file) != block.size())
            return fail(lastError());
    }
    if (std::fseek(file, static_cast<long>(at), SEEK_SET) != 0 ||
        std::fwrite(inserted.data(), 1, inserted.size(), file) != inserted.size() || std::fflush(file) != 0)
        return fail(lastError());
    size_ += inserted.size();
    return 0;
}

int XlsOutputFile::fail(int error) {
    failure_ = error;
    return error;
}

void XlsOutputFile::discard() {
    file_.reset();
    std::error_code ignored;
    std::filesystem::remove(temporary_, ignored);
}

} // namespace tabulor
