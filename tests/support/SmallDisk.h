// A folder on a disk that fills up after a few kilobytes, for tests of what a writer does when the disk is
// full. Where the test may mount file systems it is a tmpfs of that size, and a full disk answers ENOSPC;
// elsewhere the process's file-size limit stands in for it, and a write past the size answers EFBIG.
// Either way the limit holds only while the object lives; lift() ends it early. A write past the size is
// tried before the test uses the folder: when it is not refused, unavailable() says why and the test skips.
#pragma once

#include "tests/support/TempDataFolder.h"

#include <csignal>
#include <cstddef>
#include <filesystem>
#include <string>
#include <sys/resource.h>
#include <system_error>

namespace testing_support {

class SmallDisk {
public:
    explicit SmallDisk(std::size_t bytes);
    ~SmallDisk();
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    const std::filesystem::path& path() const { return folder_.path(); }
    std::filesystem::path file(const std::string& name) const { return folder_.file(name); }
    void write(const std::string& name, const std::string& content) const { folder_.write(name, content); }
    std::string read(const std::string& name) const { return folder_.read(name); }

    // Why no write past the size is refused here, or empty when the limit holds.
    const std::string& unavailable() const { return unavailable_; }
    // Whether the folder is a real file system that runs out of space, not the file-size limit.
    bool isTmpfs() const { return mounted_; }
    // The error a write answers when the disk is full.
    std::error_code fullError() const;
    // Fills the tmpfs with the file `name`; true once a write into it answers that no space is left.
    bool fill(const std::string& name) const;
    // Ends the limit: later writes succeed (the tmpfs grows, or the file-size limit is put back).
    void lift();

private:
    TempDataFolder folder_;
    bool mounted_ = false;
    bool limited_ = false;
    rlimit previous_{};
    void (*previousHandler_)(int) = SIG_DFL;
    std::string unavailable_;
};

} // namespace testing_support
