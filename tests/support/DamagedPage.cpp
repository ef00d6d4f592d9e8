/*
 * Finds where an index starts by asking SQLite's schema table, then overwrites that one page in
 * the file with plain writes behind SQLite's back. The lookup connection is closed before the file
 * is opened for writing.
 */
#include "tests/support/DamagedPage.h"

#include <sqlite3.h>

#include <fcntl.h>
#include <unistd.h>

namespace testing_support {
namespace {

// The key's first page and the file's page size, read by a connection of its own.
bool locate(const std::filesystem::path& file, const std::string& key, sqlite3_int64& page,
            sqlite3_int64& pageSize) {
    sqlite3* db = nullptr;
    bool found = sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK;
    sqlite3_stmt* statement = nullptr;
    found = found &&
            sqlite3_prepare_v2(db, "SELECT rootpage, (SELECT page_size FROM pragma_page_size) FROM sqlite_master "
                                   "WHERE type = 'index' AND name = ?",
                               -1, &statement, nullptr) == SQLITE_OK;
    // Each step runs only if the one before succeeded, so a failed open or prepare never reaches
    // the bind. No row means no index has that name.
    found = found && sqlite3_bind_text(statement, 1, key.c_str(), -1, SQLITE_TRANSIENT) == SQLITE_OK &&
            sqlite3_step(statement) == SQLITE_ROW;
    if (found) {
        page = sqlite3_column_int64(statement, 0);
        pageSize = sqlite3_column_int64(statement, 1);
    }
    // Runs on failure too: finalizing a null statement does nothing, and a handle from a failed
    // open still has to be closed.
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return found && page > 0 && pageSize > 0;
}

} // namespace

bool damageKeyPage(const std::filesystem::path& file, const std::string& key) {
    sqlite3_int64 page = 0;
    sqlite3_int64 pageSize = 0;
    if (!locate(file, key, page, pageSize))
        return false;
    const int fd = ::open(file.c_str(), O_WRONLY);
    if (fd < 0)
        return false;
    const std::string garbage(static_cast<std::size_t>(pageSize), '\x5a');
    // SQLite numbers pages from 1, so page 3 of a file with 4096-byte pages starts at byte 8192. A
    // short write counts as failure.
    const bool written = ::pwrite(fd, garbage.data(), garbage.size(), (page - 1) * pageSize) ==
                         static_cast<ssize_t>(garbage.size());
    ::close(fd);
    return written;
}

} // namespace testing_support
