/*
 * Streams files one by one into a deflated zip. add() hands each file's bytes to libarchive, whose
 * output comes back through writeOut() into file_; commit() closes the zip and only then has file_
 * take the final name. Once writing has started, a failure inside an entry discards the whole
 * archive, so after such a JobError the object can't be used further.
 */
#include "utils/dalmoutils/ZipArchiveWriter.h"

#include "utils/dalmoutils/JobError.h"

#include <archive.h>
#include <archive_entry.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <utility>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace dalmo {
namespace {

// What the central directory adds per entry besides the name, and once at the end.
constexpr std::uint64_t kDirectoryEntryBytes = 46 + 24;
constexpr std::uint64_t kDirectoryEndBytes = 22 + 56 + 20;

// Closes the descriptor on every way out of add(), including the throws; a failed open leaves -1,
// which is skipped.
struct FileCloser {
    int fd;
    ~FileCloser() {
        if (fd >= 0)
            ::close(fd);
    }
};

} // namespace

ZipArchiveWriter::ZipArchiveWriter(std::filesystem::path finalPath) : finalPath_(std::move(finalPath)) {
    if (const std::error_code error = file_.create(finalPath_))
        throw JobError("cannot create the archive " + finalPath_.string() + ": " + error.message());
    // file_ must exist by now, since the library writes into it through writeOut(). It keeps
    // `this` as callback data, so the object has to stay at its address.
    archive_ = archive_write_new();
    if (archive_write_set_format_zip(archive_) != ARCHIVE_OK ||
        archive_write_set_options(archive_, "zip:compression=deflate,zip:hdrcharset=UTF-8") != ARCHIVE_OK ||
        archive_write_set_bytes_in_last_block(archive_, 1) != ARCHIVE_OK ||
        archive_write_open2(archive_, this, nullptr, writeOut, nullptr, nullptr) != ARCHIVE_OK)
        fail("cannot start the archive");
}

ZipArchiveWriter::~ZipArchiveWriter() {
    discard();
}

// Takes the whole block or returns -1. The error code stored here is what fail() later turns into
// the system's reason.
la_ssize_t ZipArchiveWriter::writeOut(archive* archive, void* self, const void* bytes, std::size_t size) {
    auto* writer = static_cast<ZipArchiveWriter*>(self);
    if (const std::error_code error = writer->file_.write({static_cast<const char*>(bytes), size})) {
        archive_set_error(archive, error.value(), "%s", error.message().c_str());
        return -1;
    }
    return static_cast<la_ssize_t>(size);
}

void ZipArchiveWriter::discard() {
    // Freeing an unfinished archive can still flush through writeOut(), so file_ is abandoned
    // afterwards. The null check lets the destructor run this again after fail().
    if (archive_ != nullptr) {
        archive_write_free(archive_);
        archive_ = nullptr;
    }
    file_.abandon();
}

void ZipArchiveWriter::fail(const std::string& what) {
    // The system's reason ("No space left on device") says more than the library's "Write error".
    const int systemError = archive_errno(archive_);
    const char* libraryReason = archive_error_string(archive_);
    // Copied into a string before discard(), because the library's text goes away with the handle.
    const std::string reason = systemError > 0          ? std::strerror(systemError)
                               : libraryReason != nullptr ? libraryReason
                                                          : "unknown failure";
    discard();
    throw JobError(what + " " + finalPath_.string() + ": " + reason);
}

void ZipArchiveWriter::add(const std::filesystem::path& source, const std::string& name) {
    FileCloser in{::open(source.c_str(), O_RDONLY | O_CLOEXEC)};
    struct stat info {};
    // Nothing has been written yet, so an unreadable source leaves the archive usable.
    if (in.fd < 0 || ::fstat(in.fd, &info) != 0)
        throw JobError("cannot read " + source.string() + ": " + std::strerror(errno));

    archive_entry* entry = archive_entry_new();
    archive_entry_set_pathname_utf8(entry, name.c_str());
    archive_entry_set_filetype(entry, AE_IFREG);
    archive_entry_set_perm(entry, info.st_mode & 07777);
    archive_entry_set_size(entry, info.st_size);
    archive_entry_set_mtime(entry, info.st_mtim.tv_sec, info.st_mtim.tv_nsec);
    const int headerResult = archive_write_header(archive_, entry);
    archive_entry_free(entry);
    if (headerResult != ARCHIVE_OK)
        fail("cannot write " + name + " into the archive");

    std::array<char, 64 * 1024> buffer{};
    // The header already promises this size, so exactly that many bytes must follow: 150000 are
    // read as at most 65536, 65536 and 18928. Growth after fstat is ignored; shrinking is an
    // error.
    std::int64_t left = info.st_size;
    while (left > 0) {
        const ssize_t got = ::read(in.fd, buffer.data(), std::min<std::int64_t>(left, buffer.size()));
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0) {
            const std::string reason = got < 0 ? std::strerror(errno) : "it became shorter while it was read";
            discard();
            throw JobError("cannot read " + source.string() + ": " + reason);
        }
        if (archive_write_data(archive_, buffer.data(), static_cast<std::size_t>(got)) != got)
            fail("cannot write " + name + " into the archive");
        left -= got;
    }
    if (archive_write_finish_entry(archive_) != ARCHIVE_OK)
        fail("cannot write " + name + " into the archive");
    ++entries_;
    // "folder/file" has 11 bytes, so it adds 70 + 11 = 81.
    directoryBytes_ += kDirectoryEntryBytes + name.size();
}

// Needs the open handle, so call it before commit().
std::uint64_t ZipArchiveWriter::size() const {
    return static_cast<std::uint64_t>(archive_filter_bytes(archive_, 0)) + directoryBytes_ + kDirectoryEndBytes;
}

void ZipArchiveWriter::commit() {
    // Closing writes the central directory through writeOut(), so it must succeed before the file
    // gets its name.
    if (archive_write_close(archive_) != ARCHIVE_OK)
        fail("cannot finish the archive");
    archive_write_free(archive_);
    archive_ = nullptr;
    // Never over an archive that appeared meanwhile.
    if (const std::error_code error = file_.commitIfAbsent())
        throw JobError("cannot finish the archive " + finalPath_.string() + ": " + error.message());
}

} // namespace dalmo
