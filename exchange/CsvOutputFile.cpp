/*
 * Gathers lines in memory and hands them in blocks to a replacing file, which close commits and
 * abandon drops.
 */
#include "exchange/CsvOutputFile.h"

namespace {

constexpr std::string_view kLineEnd = "\r\n";
constexpr std::size_t kBufferSize = 64 * 1024;

} // namespace

std::error_code CsvOutputFile::create(const std::filesystem::path& target) {
    abandon();
    return file_.create(target);
}

std::error_code CsvOutputFile::append(std::string_view line) {
    if (!file_.isOpen())
        return std::make_error_code(std::errc::bad_file_descriptor);
    // Flushing comes before adding, so when it fails the buffer still holds the earlier lines and
    // not this one.
    if (buffer_.size() + line.size() + kLineEnd.size() > kBufferSize) {
        if (const std::error_code error = flush())
            return error;
    }
    buffer_ += line;
    buffer_ += kLineEnd;
    return {};
}

std::error_code CsvOutputFile::flush() {
    const std::error_code error = file_.write(buffer_);
    if (!error)
        buffer_.clear();
    return error;
}

std::error_code CsvOutputFile::close() {
    if (!file_.isOpen())
        return {};
    std::error_code error = flush();
    if (error)
        file_.abandon();
    else
        error = file_.commit();
    // Lines left by a failed flush belong to a dropped export and must not linger.
    buffer_.clear();
    return error;
}

void CsvOutputFile::abandon() {
    file_.abandon();
    buffer_.clear();
}
