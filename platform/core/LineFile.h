// A text file written one line at a time: the fixed-format exports and the job files for the utility
// program. Each line is the text given, cut at 300 characters and then without its trailing blanks, ended
// by CR LF.
//
// The name is set before each create and belongs to this object alone, so writers on different threads
// never race over whose file is opened. Failures come back as the errno-based error code, for the caller's
// "Cannot CREATE ...", "Cannot ADD to ..." and "Cannot CLOSE ..." messages.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string_view>
#include <system_error>
#include <utility>

namespace core {

class LineFile {
public:
    static constexpr std::size_t kLineWidth = 300;

    LineFile() = default;
    ~LineFile();
    LineFile(LineFile&& other) noexcept;
    LineFile& operator=(LineFile&& other) noexcept;
    LineFile(const LineFile&) = delete;
    LineFile& operator=(const LineFile&) = delete;

    // Takes effect at the next create().
    void setName(std::filesystem::path name) { name_ = std::move(name); }
    const std::filesystem::path& name() const { return name_; }

    // Creates the file under the name, empty (replacing the content of a file of that name), and opens it
    // for writing. A file this object still had open is closed first.
    std::error_code create();
    bool isOpen() const { return fd_ >= 0; }

    // Adds one line at the end of the open file.
    std::error_code append(std::string_view text);

    std::error_code close();

private:
    void closeOrLog();

    std::filesystem::path name_;
    int fd_ = -1;
};

} // namespace core
