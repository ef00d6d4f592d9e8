// One keyed file opened by one file manager: its connection, its opening rules (create when missing, the
// read-only fallback, the check for damage, key rebuild, structure upgrade, refusal of another layout) and
// its key-order reads.
//
// A file is checked for damage at its first opening in the process (SQLite's quick check, given up after a
// moment on a large file). A damaged file opens for reading only, with a message that says so and how to
// restore it, so nothing more is written into it; a file busy with another writer is never taken for one.
#pragma once

#include "platform/store/Layout.h"
#include "platform/store/Sqlite.h"
#include "platform/store/Status.h"
#include "platform/store/Table.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace store {

enum class OpenMode {
    Shared,           // read and write, shared with every other opener; created when missing
    ReadOnlyExisting, // an existing file read as it is: never created, upgraded or written
    // An existing file read as it is, held so that no other writer can change it until it is closed: refused
    // when another program is writing it, or when it is damaged. Nothing is ever written into it.
    ReadDenyingWriters,
};

class KeyedFile {
public:
    // `fileName` is the name the messages give (%File).
    KeyedFile(const Layout& layout, std::string fileName);
    ~KeyedFile();

    Status open(const std::filesystem::path& path, OpenMode mode);
    void close();
    bool isOpen() const { return connection_ != nullptr; }
    bool isReadOnly() const { return readOnly_; }
    // The check at opening found damage; errorText() says what.
    bool isDamaged() const { return damaged_; }
    // The user was told that nothing more is written into the file: it was opened for reading only, or a
    // check since it was opened found it damaged. Keeps the reason for errorText().
    bool refusesWrites();
    const std::filesystem::path& path() const { return path_; }
    const Layout& layout() const { return layout_; }
    const std::string& fileName() const { return fileName_; }
    // The store's description of the last failure, for %ErrorText.
    const std::string& errorText() const { return errorText_; }

    Table& table() { return *table_; }
    Connection& connection() { return *connection_; }
    // Keeps the connection's current error for `errorText()`.
    void noteError();
    // Keeps another connection's error text, such as that of a connection reading a part of the file.
    void noteError(std::string text) { errorText_ = std::move(text); }

    // Key-order reads. The order starts at either end, or at the first record at or after given key values.
    void setOrder(int key); // kRecordOrder: the order records were added in
    void setPosition(int key, const std::vector<Value>& values);
    // Only records whose first `leading` key components equal `values`, from the start of that range.
    void setRange(int key, int leading, const std::vector<Value>& values);
    // The row read is swapped into `row`, whose storage goes back to the read-ahead: a caller that passes the
    // same row each time scans without allocating.
    Status next(Row& row);
    Status previous(Row& row);
    // How many rows reads in that direction would still give from where the order stands; NotFound when no
    // order was set.
    Status countAhead(bool forward, std::int64_t& count);
    // Forget read-ahead rows after a write, so the next read sees the file as it is now.
    void dropReadAhead() { readAheadNext_ = readAheadCount_ = 0; }

private:
    Status openConnection(OpenMode mode, bool create);
    Status prepareSchema(OpenMode mode);
    bool checkFindsDamage();
    // Opens the connection again for reading only.
    Status reopenDamaged();
    Status openDenyingWriters();
    // Tells the user why the file cannot be used, or only the program log when the caller tells the user.
    void reportRefusal(OpenMode mode) const;
    // Takes the lock that keeps other writers out for as long as the file stays open.
    Status holdAgainstWriters();
    Status read(Row& row, bool forward);

    const Layout& layout_;
    std::string fileName_;
    std::filesystem::path path_;
    std::unique_ptr<Connection> connection_;
    std::unique_ptr<Table> table_;
    bool readOnly_ = false;
    bool damaged_ = false;
    std::string errorText_;

    KeyRead position_;
    bool positioned_ = false;
    // Rows [readAheadNext_, readAheadCount_) are still to be handed out; the rest keep their storage for
    // reuse.
    std::vector<Row> readAhead_;
    std::size_t readAheadNext_ = 0;
    std::size_t readAheadCount_ = 0;
    bool readAheadForward_ = true;
    int batch_ = 1;
};

} // namespace store
