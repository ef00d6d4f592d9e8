// The file an export is written to. Lines go to a temporary file beside the target, which replaces the
// target only when the whole export has been written and flushed to disk (see core::ReplacingFile). Until
// then a file of the target's name stays as it was, and nobody sees a half-written export under that name; a
// failed or abandoned export leaves nothing behind. Lines end in CR LF; the text is written as given (UTF-8,
// no byte-order mark).
//
// Failures come back as error codes, for the caller's "Cannot CREATE", "Cannot OPEN", "Cannot ADD to" and
// "Cannot CLOSE" messages.
#pragma once

#include "platform/core/ReplacingFile.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

class CsvOutputFile {
public:
    // Makes the temporary file beside the target. An export still open is abandoned first. A target that is
    // a folder, another special file or write-protected is refused.
    std::error_code create(const std::filesystem::path& target);

    bool isOpen() const { return file_.isOpen(); }

    // Adds one line. On failure the line is not added, and trying again is safe.
    std::error_code append(std::string_view line);

    // Writes what is left, flushes it to disk and puts the file in the target's place. On failure the
    // temporary file is removed and the target stays as it was.
    std::error_code close();

    // Drops the export: the temporary file is removed and the target stays as it was.
    void abandon();

private:
    std::error_code flush();

    core::ReplacingFile file_;
    std::string buffer_;
};
