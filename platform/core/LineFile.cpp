/*
 * Shapes each text into a line ending in CR LF and hands it to a ReplacingFile, which create()
 * opens and close() commits.
 */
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

namespace {

void appendLine(std::string& out, std::string_view text) {
    // The cut comes before the trim, so blanks that end up last because of the cut are removed
    // too.
    out += trimRight(clipText(text, LineFile::kLineWidth));
    out += "\r\n";
}

} // namespace

std::error_code LineFile::append(std::string_view text) {
    std::string line;
    appendLine(line, text);
    return file_.write(line);
}

std::error_code LineFile::appendAll(const std::vector<std::string>& texts) {
    std::string lines;
    for (const std::string& text : texts)
        appendLine(lines, text);
    return file_.write(lines);
}

std::error_code LineFile::close() {
    return file_.isOpen() ? file_.commit() : std::error_code{};
}

} // namespace core
