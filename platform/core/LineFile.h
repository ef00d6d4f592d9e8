// A text file written one line at a time: the fixed-format exports and the job files for the utility
// program. Each line is the text given, cut at 300 characters and then without its trailing blanks, ended
// by CR LF.
//
// The name is set before each create and belongs to this object alone, so writers on different threads
// never race over whose file is opened. The lines go to a file beside the name that replaces it at close()
// (see ReplacingFile): until then a file of that name stays as it was, and a file never closed is dropped.
// Failures come back as error codes, for the caller's "Cannot CREATE ...", "Cannot ADD to ..." and
// "Cannot CLOSE ..." messages.
#pragma once

#include "platform/core/ReplacingFile.h"

#include <cstddef>
#include <filesystem>
#include <string_view>
#include <system_error>
#include <sys/types.h>
#include <utility>
#include <string>
#include <vector>

namespace core {

class LineFile {
public:
    static constexpr std::size_t kLineWidth = 300;

    LineFile() = default;

    // Takes effect at the next create().
    void setName(std::filesystem::path name) { name_ = std::move(name); }
    const std::filesystem::path& name() const { return name_; }

    // Starts an empty file that will replace any file of the name. A file this object still had open is
    // dropped first. A write-protected file of the name is refused.
    std::error_code create(mode_t newFileMode = 0666);
    bool isOpen() const { return file_.isOpen(); }

    // Adds one line at the end of the open file; on failure none of it, so trying again is safe.
    std::error_code append(std::string_view text);
    // Adds the lines in one write, for a writer of many lines; on failure none of them.
    std::error_code appendAll(const std::vector<std::string>& texts);

    // Puts the lines in place under the name; harmless when nothing is open.
    std::error_code close();
    // Drops the lines: a file of the name stays as it was.
    void abandon() { file_.abandon(); }

private:
    std::filesystem::path name_;
    ReplacingFile file_;
};

} // namespace core
