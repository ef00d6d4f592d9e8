// The file a sheet is written to. Records go to a temporary file beside the target, which takes the target's
// name only when the sheet is complete, so an existing file is never lost to a half-written one. The
// library stands alone, so this follows the program's rule for replacing files on its own.
#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string_view>

namespace tabulor {

class XlsOutputFile {
public:
    XlsOutputFile() = default;
    ~XlsOutputFile(); // a sheet never completed is thrown away
    XlsOutputFile(const XlsOutputFile&) = delete;
    XlsOutputFile& operator=(const XlsOutputFile&) = delete;

    // 0, or the error number (errno) of the failure; EBUSY while another sheet is open, EISDIR for a folder,
    // EACCES for a target that is write-protected (no write bit set, or not writable by this user) or not a
    // regular file. A replaced file keeps its permission bits.
    int create(const std::filesystem::path& target);
    bool isOpen() const { return file_ != nullptr; }

    // Writes are buffered: a failure may surface at a later write, and at commit at the latest. After one
    // failure every further write answers that failure and the sheet can no longer be completed.
    int write(std::string_view bytes);
    // Writes out what is buffered; 0 or the first failure.
    int flush();
    // Bytes written to the sheet so far.
    std::uint64_t size() const { return size_; }
    // Puts `inserted` in at byte `at` of what was written, closes the sheet and moves it onto the target's
    // name; after any failure the temporary file is removed and the target is left as it was. EBADF when no
    // sheet is open.
    int commit(std::uint64_t at = 0, std::string_view inserted = {});

private:
    struct Closer {
        void operator()(std::FILE* file) const { std::fclose(file); }
    };

    int fail(int error);
    void discard();
    int insert(std::uint64_t at, std::string_view inserted);

    std::unique_ptr<std::FILE, Closer> file_;
    std::filesystem::path target_;
    std::filesystem::path temporary_;
    int failure_ = 0;
    std::uint64_t size_ = 0;
};

} // namespace tabulor
