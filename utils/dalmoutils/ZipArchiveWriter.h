// One zip archive written under a hidden temporary name beside its final name and renamed to it only when
// it is complete and on disk; dropped unfinished, it leaves nothing behind.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

struct archive;

namespace dalmo {

class ZipArchiveWriter {
public:
    // Throws JobError when the temporary file cannot be made.
    explicit ZipArchiveWriter(std::filesystem::path finalPath);
    ~ZipArchiveWriter();
    ZipArchiveWriter(const ZipArchiveWriter&) = delete;
    ZipArchiveWriter& operator=(const ZipArchiveWriter&) = delete;

    // Deflates the file into the archive under the name ("folder/file", UTF-8). Throws JobError.
    void add(const std::filesystem::path& source, const std::string& name);

    bool empty() const { return entries_ == 0; }
    // The archive's size if it were finished now.
    std::uint64_t size() const;

    // Throws JobError; the temporary file is then gone.
    void commit();

    const std::filesystem::path& finalPath() const { return finalPath_; }

private:
    void fail(const std::string& what);
    void discard();

    std::filesystem::path finalPath_;
    std::filesystem::path partPath_;
    int fd_ = -1;
    archive* archive_ = nullptr;
    std::uint64_t entries_ = 0;
    std::uint64_t directoryBytes_ = 0;
};

} // namespace dalmo
