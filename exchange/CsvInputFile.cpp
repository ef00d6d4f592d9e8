/*
 * Reads a regular file line by line with plain POSIX calls and one buffer that is reused for the
 * whole file. open ends in rewind, which sizes that buffer; readLine then takes bytes from its
 * unread range and calls fill whenever the range is empty. A line may span several fills, so
 * readLine gathers it piece by piece. With no file open, rewind does nothing and readLine returns
 * 0.
 */
#include "exchange/CsvInputFile.h"

#include "platform/core/ErrorText.h"
#include "platform/core/ProgramLog.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace {

constexpr std::size_t kQuickScanReadAhead = 256 * 1024;
constexpr std::size_t kReadAhead = 8 * 1024;
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

std::error_code lastError() {
    return {errno, std::generic_category()};
}

} // namespace

CsvInputFile::~CsvInputFile() {
    close();
}

std::error_code CsvInputFile::open(const std::filesystem::path& path) {
    close();
    // Not blocking, so that a pipe given as the name is refused below instead of waiting for a writer.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return lastError();
    struct stat status {};
    std::error_code error;
    if (::fstat(fd, &status) != 0)
        error = lastError();
    else if (S_ISDIR(status.st_mode))
        error = std::make_error_code(std::errc::is_a_directory);
    else if (!S_ISREG(status.st_mode))
        error = std::make_error_code(std::errc::invalid_argument);
    else if (::fcntl(fd, F_SETFL, 0) != 0)
        error = lastError();
    // The descriptor is not in fd_ yet, so close() would not find it and it has to be closed here.
    if (error) {
        ::close(fd);
        return error;
    }
    fd_ = fd;
    path_ = path;
    size_ = status.st_size;
    // Needed before the first read: readAhead_ starts at 0, and a read of 0 bytes looks like the
    // end of the file.
    rewind(false);
    return {};
}

void CsvInputFile::rewind(bool quickScan) {
    if (fd_ < 0)
        return;
    readAhead_ = quickScan ? kQuickScanReadAhead : kReadAhead;
    buffer_.resize(readAhead_);
    // Forgets bytes buffered from the old position, which would otherwise be returned as the first
    // line.
    begin_ = end_ = 0;
    atStart_ = true;
    if (::lseek(fd_, 0, SEEK_SET) < 0)
        core::writeLog("Cannot go back to the start of " + path_.string() + ": " + core::errorText(errno));
}

bool CsvInputFile::fill() {
    for (;;) {
        const ssize_t n = ::read(fd_, buffer_.data(), readAhead_);
        if (n >= 0) {
            begin_ = 0;
            end_ = static_cast<std::size_t>(n);
            return n > 0;
        }
        // A read broken off by a signal is tried again; any other error ends the line as the end
        // of the file does.
        if (errno != EINTR) {
            core::writeLog("Cannot read " + path_.string() + ": " + core::errorText(errno));
            begin_ = end_ = 0;
            return false;
        }
    }
}

std::size_t CsvInputFile::readLine(std::string& line, std::size_t limit) {
    line.clear();
    lastLineCut_ = false;
    if (fd_ < 0)
        return 0;
    std::size_t taken = 0;
    bool cut = false;
    for (;;) {
        if (begin_ == end_ && !fill())
            break;
        const char* const start = buffer_.data() + begin_;
        const std::size_t available = end_ - begin_;
        const void* const newline = std::memchr(start, '\n', available);
        const std::size_t length =
            newline ? static_cast<std::size_t>(static_cast<const char*>(newline) - start) : available;
        // Once the line is full, room is 0 and further bytes are only counted. With a limit of 10,
        // a line of 14 bytes and its LF gives 10 bytes in line and 15 in taken.
        const std::size_t room = limit - line.size();
        line.append(start, std::min(length, room));
        cut = cut || length > room;
        taken += length;
        begin_ += length;
        if (newline) {
            ++taken;
            ++begin_;
            break;
        }
    }
    if (atStart_) {
        atStart_ = false;
        // The mark leaves the line but stays in taken, which counts bytes of the file.
        if (std::string_view(line).starts_with(kByteOrderMark))
            line.erase(0, kByteOrderMark.size());
    }
    // The last byte of a cut line is not the line's end, so a CR there is kept as data.
    if (!cut && !line.empty() && line.back() == '\r')
        line.pop_back();
    lastLineCut_ = cut;
    return taken;
}

void CsvInputFile::close() {
    if (fd_ < 0)
        return;
    ::close(std::exchange(fd_, -1));
    buffer_ = {};
    begin_ = end_ = 0;
}
