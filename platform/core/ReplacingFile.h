// Writing a file so that its name always holds either the old content or the new one, whole: every writer of
// the program that replaces a file (settings, line files, report outputs, exports, the key file) goes
// through this one class.
//
// The rule, the same for every writer:
// - The new content goes to a temporary file in the target's own folder (so the rename never crosses file
//   systems), named "." + the target's name (cut to 200 bytes) + "." + process id + "." + a counter + ".tmp"
//   and created exclusively, so it never takes over a file that is already there.
// - The temporary file gets the replaced file's permission bits; a new file gets the mode asked for (less the
//   umask): 0666 for ordinary files, 0600 for private ones.
// - A target that is write-protected (none of its write bits set, or this user may not write it) or is not a
//   regular file is refused before anything is written; the error reads "The file is write-protected" and
//   compares equal to std::errc::permission_denied.
// - commit() writes the file out to disk, renames it over the target and makes the rename durable. abandon(),
//   or destroying the object before commit(), removes the temporary file and leaves the target as it was.
#pragma once

#include <filesystem>
#include <string_view>
#include <sys/types.h>
#include <system_error>

namespace core {

// Why a target may not be replaced; nothing when it may (a missing target may).
std::error_code checkReplaceable(const std::filesystem::path& target);

// The error for a write-protected target.
std::error_code writeProtectedError();

class ReplacingFile {
public:
    ReplacingFile() = default;
    ~ReplacingFile();
    ReplacingFile(ReplacingFile&& other) noexcept;
    ReplacingFile& operator=(ReplacingFile&& other) noexcept;
    ReplacingFile(const ReplacingFile&) = delete;
    ReplacingFile& operator=(const ReplacingFile&) = delete;

    // Checks the target and makes the temporary file beside it. A file still open is abandoned first.
    std::error_code create(const std::filesystem::path& target, mode_t newFileMode = 0666);
    bool isOpen() const { return fd_ >= 0; }
    const std::filesystem::path& target() const { return target_; }

    // Adds the bytes at the end. On failure none of them stay in the file, so trying again is safe.
    std::error_code write(std::string_view bytes);

    // Puts the file in the target's place. On failure the temporary file is removed and the target is as it
    // was. Nothing is open afterwards either way.
    std::error_code commit();
    // As commit(), but only when no file of the target's name exists yet (EEXIST otherwise): for a file that
    // several processes may make at once, where the first one made must stay.
    std::error_code commitIfAbsent();

    void abandon();

private:
    std::error_code finish(bool replaceExisting);

    std::filesystem::path target_;
    std::filesystem::path temporary_;
    int fd_ = -1;
};

// The whole file in one call: create, write, commit.
std::error_code replaceFile(const std::filesystem::path& target, std::string_view bytes,
                            mode_t newFileMode = 0666);

} // namespace core
