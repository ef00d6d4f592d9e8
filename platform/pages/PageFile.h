// A report's pages kept in a temporary file as they are printed, and read back one page at a time, so that a
// report of any length holds only the page in hand and the place of each page in the file.
//
// The file is made in the given folder and unlinked at once: it has no name another program could open or
// leave behind, and its space goes back to the disk when the object goes (or the process ends).
//
// A page is stored as bytes: numbers as variable-length integers (zigzag-coded where they may be below
// zero), texts as their length and their bytes, in the order of the page model's members. The first
// failure (the file cannot be made, the disk is full, a read fails) is kept: later pages are not written,
// and error() says what happened. Pages are added on one thread; once added, any thread may read them.
#pragma once

#include "platform/pages/PageSource.h"

#include <cstdint>
#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

namespace pages {

class PageFile final : public PageSource {
public:
    explicit PageFile(const std::filesystem::path& folder);
    ~PageFile() override;
    PageFile(const PageFile&) = delete;
    PageFile& operator=(const PageFile&) = delete;

    // Adds the page after the last; ignored once a failure is kept.
    void add(const Page& page);

    int pageCount() const override { return static_cast<int>(ends_.size()); }
    std::optional<Page> page(int number) const override;
    std::error_code error() const override;

    const std::filesystem::path& folder() const { return folder_; }

private:
    std::filesystem::path folder_;
    int fd_ = -1;
    std::vector<std::uint64_t> ends_; // where each page's bytes end; the next page's begin there
    std::string written_;             // the bytes of the page being written, grown once for every page
    mutable std::mutex mutex_;
    mutable std::error_code error_; // under mutex_ once pages are read
};

} // namespace pages
