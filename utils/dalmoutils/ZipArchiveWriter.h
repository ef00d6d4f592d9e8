// One zip archive written beside its final name and given that name only when it is complete and on disk,
// and never over a file of that name; dropped unfinished, it leaves nothing behind.
#pragma once

#include "platform/core/ReplacingFile.h"

#include <archive.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <system_error>

struct archive;

namespace dalmo {

class ZipArchiveWriter {
public:
    // Throws JobError when the archive cannot be started.
    explicit ZipArchiveWriter(std::filesystem::path finalPath);
    ~ZipArchiveWriter();
    ZipArchiveWriter(const ZipArchiveWriter&) = delete;
    ZipArchiveWriter& operator=(const ZipArchiveWriter&) = delete;

    // Deflates the file into the archive under the name ("folder/file", UTF-8). Throws JobError.
    void add(const std::filesystem::path& source, const std::string& name);

    bool empty() const { return entries_ == 0; }
    // The archive's size if it were finished now.
    std::uint64_t size() const;

    // Throws JobError; nothing of the archive is left then.
    void commit();

    const std::filesystem::path& finalPath() const { return finalPath_; }

private:
    static la_ssize_t writeOut(archive* archive, void* self, const void* bytes, std::size_t size);
    [[noreturn]] void fail(const std::string& what);
    void discard();

    std::filesystem::path finalPath_;
    core::ReplacingFile file_;
    archive* archive_ = nullptr;
    std::uint64_t entries_ = 0;
    std::uint64_t directoryBytes_ = 0;
};

} // namespace dalmo
