#include "exchange/CsvOutputFile.h"

#include <atomic>
#include <cerrno>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace {

constexpr std::string_view kLineEnd = "\r\n";
constexpr std::size_t kBufferSize = 64 * 1024;

std::error_code lastError() {
    return {errno, std::generic_category()};
}

// A hidden name beside the target, unique in this process; the target's own name is shortened so that the
// temporary name stays within the length a file name may have.
std::filesystem::path temporaryNameFor(const std::filesystem::path& target) {
    static std::atomic<unsigned> counter{0};
    const std::string name = target.filename().string().substr(0, 200);
    return target.parent_path() /
           ("." + name + "." + std::to_string(::getpid()) + "." + std::to_string(counter++) + ".tmp");
}

} // namespace

CsvOutputFile::~CsvOutputFile() {
    abandon();
}

std::error_code CsvOutputFile::create(const std::filesystem::path& target) {
    abandon();
    if (target.filename().empty())
        return std::make_error_code(std::errc::is_a_directory);
    for (;;) {
        std::filesystem::path temporary = temporaryNameFor(target);
        fd_ = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd_ >= 0) {
            target_ = target;
            temporary_ = std::move(temporary);
            buffer_.clear();
            return {};
        }
        if (errno != EEXIST && errno != EINTR)
            return lastError();
    }
}

std::error_code CsvOutputFile::open() {
    struct stat existing {};
    if (::stat(target_.c_str(), &existing) != 0) {
        if (errno == ENOENT)
            return {};
        const std::error_code error = lastError();
        abandon();
        return error;
    }
    std::error_code error;
    if (S_ISDIR(existing.st_mode))
        error = std::make_error_code(std::errc::is_a_directory);
    else if (!S_ISREG(existing.st_mode))
        error = std::make_error_code(std::errc::permission_denied);
    else if (::access(target_.c_str(), W_OK) != 0)
        error = lastError();
    else if (::fchmod(fd_, existing.st_mode & 07777) != 0)
        error = lastError();
    if (error)
        abandon();
    return error;
}

std::error_code CsvOutputFile::append(std::string_view line) {
    if (fd_ < 0)
        return std::make_error_code(std::errc::bad_file_descriptor);
    if (buffer_.size() + line.size() + kLineEnd.size() > kBufferSize) {
        if (const std::error_code error = flush())
            return error;
    }
    buffer_ += line;
    buffer_ += kLineEnd;
    return {};
}

std::error_code CsvOutputFile::flush() {
    std::size_t written = 0;
    std::error_code error;
    while (written < buffer_.size()) {
        const ssize_t n = ::write(fd_, buffer_.data() + written, buffer_.size() - written);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            error = lastError();
            break;
        }
        written += static_cast<std::size_t>(n);
    }
    buffer_.erase(0, written);
    return error;
}

std::error_code CsvOutputFile::close() {
    if (fd_ < 0)
        return {};
    std::error_code error = flush();
    if (!error && ::fsync(fd_) != 0)
        error = lastError();
    if (::close(std::exchange(fd_, -1)) != 0 && !error)
        error = lastError();
    if (!error && ::rename(temporary_.c_str(), target_.c_str()) != 0)
        error = lastError();
    if (error)
        ::unlink(temporary_.c_str());
    temporary_.clear();
    buffer_.clear();
    return error;
}

void CsvOutputFile::abandon() {
    if (fd_ < 0)
        return;
    ::close(std::exchange(fd_, -1));
    ::unlink(temporary_.c_str());
    temporary_.clear();
    buffer_.clear();
}
