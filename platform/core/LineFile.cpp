#include "platform/core/LineFile.h"

#include "platform/core/FixedWidthText.h"
#include "platform/core/ProgramLog.h"

#include <cerrno>
#include <fcntl.h>
#include <string>
#include <unistd.h>
#include <utility>

namespace core {
namespace {

std::error_code lastError() {
    return {errno, std::generic_category()};
}

} // namespace

LineFile::~LineFile() {
    closeOrLog();
}

LineFile::LineFile(LineFile&& other) noexcept
    : name_(std::move(other.name_)), fd_(std::exchange(other.fd_, -1)) {}

LineFile& LineFile::operator=(LineFile&& other) noexcept {
    if (this != &other) {
        closeOrLog();
        name_ = std::move(other.name_);
        fd_ = std::exchange(other.fd_, -1);
    }
    return *this;
}

std::error_code LineFile::create() {
    closeOrLog();
    if (name_.empty())
        return std::make_error_code(std::errc::no_such_file_or_directory);
    fd_ = ::open(name_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    return fd_ < 0 ? lastError() : std::error_code{};
}

std::error_code LineFile::append(std::string_view text) {
    if (fd_ < 0)
        return std::make_error_code(std::errc::bad_file_descriptor);
    std::string line(trimRight(clipText(text, kLineWidth)));
    line += "\r\n";
    const off_t lineStart = ::lseek(fd_, 0, SEEK_CUR);
    std::string_view rest = line;
    while (!rest.empty()) {
        const ssize_t n = ::write(fd_, rest.data(), rest.size());
        if (n < 0) {
            if (errno == EINTR)
                continue;
            const std::error_code error = lastError();
            // Take back the part of the line that was written, so that trying again leaves one whole line.
            if (lineStart >= 0 && ::ftruncate(fd_, lineStart) == 0)
                ::lseek(fd_, lineStart, SEEK_SET);
            return error;
        }
        rest.remove_prefix(static_cast<std::size_t>(n));
    }
    return {};
}

void LineFile::closeOrLog() {
    if (const std::error_code error = close())
        writeLog("Cannot close " + name_.string() + ": " + error.message());
}

std::error_code LineFile::close() {
    if (fd_ < 0)
        return {};
    const int fd = std::exchange(fd_, -1);
    return ::close(fd) != 0 ? lastError() : std::error_code{};
}

} // namespace core
