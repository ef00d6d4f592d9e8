#include "platform/core/LineFile.h"

#include "platform/core/FixedWidthText.h"

#include <string>

namespace core {

std::error_code LineFile::create(mode_t newFileMode) {
    file_.abandon();
    if (name_.empty())
        return std::make_error_code(std::errc::no_such_file_or_directory);
    return file_.create(name_, newFileMode);
}

std::error_code LineFile::append(std::string_view text) {
    std::string line(trimRight(clipText(text, kLineWidth)));
    line += "\r\n";
    return file_.write(line);
}

std::error_code LineFile::close() {
    return file_.isOpen() ? file_.commit() : std::error_code{};
}

} // namespace core
