// What a file manager does whatever its record: opening, numbering, writing with its messages, key-order
// reads. FileManager<Rec> adds the record buffer and the file's checks and priming.
#pragma once

#include "platform/store/FieldRead.h"
#include "platform/store/FieldValueParts.h"
#include "platform/store/KeyedFile.h"
#include "platform/store/Layout.h"
#include "platform/store/Row.h"
#include "platform/store/Status.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace store {

// How a refused change tells the user: the short text, or the one for a caller that shows the new values.
enum class ConflictNotice { Short, ShowsNewValues };

class Transaction;

class FileManagerBase {
public:
    explicit FileManagerBase(const Layout& layout);
    virtual ~FileManagerBase() = default;
    FileManagerBase(const FileManagerBase&) = delete;
    FileManagerBase& operator=(const FileManagerBase&) = delete;

    const Layout& layout() const { return layout_; }
    const std::string& fileName() const { return layout_.label(); }
    // The file in the data folder under the layout's disk name; opens are counted, closes undo them.
    Status open();
    // An existing file at the given path, read as it is and held against other writers until closed (the
    // earlier versions' files): refused when it is missing, damaged, of another layout or being written.
    Status open(const std::filesystem::path& path);
    void close();
    bool isOpen() const { return file_.isOpen(); }
    bool isReadOnly() const { return file_.isReadOnly(); }
    bool isDamaged() const { return file_.isDamaged(); }
    // Nothing may be written into the file: it cannot be opened, is open for reading only, or was found
    // damaged since it was opened (errorText() says which).
    bool refusesWrites() { return ensureOpen() != Status::Ok || file_.refusesWrites(); }
    // The store's description of the last failure.
    const std::string& errorText() const { return file_.errorText(); }
    // How long reads and writes wait for another writer that holds the file (kBusyTimeoutMilliseconds
    // unless set); a caller that must not be held up sets 0 for a moment and puts it back.
    void setBusyWait(int milliseconds);
    std::filesystem::path path() const;

    // Clears the buffer (unless told not to), primes it and, for a file with a numbered key, numbers the
    // record and adds it at once.
    Status primeRecord(bool clear = true);
    Status insert();
    Status change(ConflictNotice notice = ConflictNotice::Short);
    // change() of only the named fields: only their checks run, the change check is the same, and the other
    // fields are not written again (they hold what was read, or the change check refuses the write). For a
    // pass that moves a value or two of many records; a name the layout does not have is refused (and
    // logged).
    Status changeFields(const std::vector<std::string_view>& fields,
                        ConflictNotice notice = ConflictNotice::Short);
    Status deleteRecord();
    // Removes every record while holding the file exclusively, so no other thread or program reads or
    // writes it meanwhile; the file itself stays. A failure is shown and logged, and then no record is
    // removed.
    Status emptyFile();
    // Reads the first record whose key components equal the buffer's.
    Status fetch(std::string_view key);
    // Reads the record at a position that position() gave earlier; NotFound once it was deleted. A record
    // keeps its position while it lives (changes included); only the highest position of a deleted record
    // may be given again to a record added later.
    Status fetchPosition(std::int64_t position);
    // Key-order reads: from either end, from the buffer's key values, or within the buffer's leading values.
    Status setOrder(std::string_view key);
    // Reads in the file's own record order (the order records were added), from either end, without a key.
    Status setRecordOrder();
    Status setPosition(std::string_view key);
    Status setRange(std::string_view key, int leadingComponents);
    Status next();
    Status previous();
    // How many records next() (forward) or previous() would still give from where the order stands.
    Status countAhead(bool forward, std::int64_t& count);
    // The records of the file: counted when there are few, otherwise taken from the span of their positions,
    // exact unless records between were deleted (counting a large file reads one of its keys whole).
    Status countRecords(std::int64_t& count);

    // Only the fields a FieldRead names, of every record that meets its conditions, in its order, with the
    // buffer left alone: `take` gets each record's position and its stored values by column (a field's
    // first column is in its FieldInfo), those of the fields not named unset. FileManager::readFields gives
    // them as records. A failure is shown as any read's; a key or field the layout does not have is refused
    // (and logged) before anything is read.
    Status
    readFieldValues(const FieldRead& request,
                    const std::function<void(std::int64_t position, const std::vector<Value>& values)>& take);

    // readFieldValues() of a large file, by several connections at once, each reading a range of positions
    // on a thread of its own (see FieldReadInParts.h); a small file is read as readFieldValues() reads it,
    // as one part on this manager's connection. `into` is started again whenever what it took is to be
    // forgotten; it is called by no thread once this returns. `order` gets the positions in the request's
    // order; those the conditions leave out may be among them, and are never taken. Checks, messages and
    // failures are readFieldValues()'s; the failure's text is that of the connection that failed.
    Status readFieldValuesInParts(const FieldRead& request, FieldValueParts& into,
                                  std::vector<std::int64_t>& order);

    // Checks the whole record, field by field, each failure shown; stops at the first.
    Status checkRecord();
    Status checkField(std::string_view field, bool showMessage = true);

    // The buffer's record position in its file (0 when the buffer holds no stored record).
    std::int64_t position() const { return current_.id; }
    bool addedByNumbering() const { return addedByNumbering_; }
    // Writes made through this manager until the commit are one transaction: all or none. Not begun (and
    // told) when the file refuses writes or another writer keeps it past the busy wait.
    Transaction transaction();
    // As transaction(), with `alongside`'s file taken too: the records added to it with
    // alongside.insertWithin() are committed with this file's writes in one commit of both files, which a
    // crash leaves whole (or not at all) in both.
    Transaction transaction(FileManagerBase& alongside);
    // Adds the buffer's record to this manager's file inside a transaction another manager began with this
    // one alongside. Only a failed value check is shown; the transaction's commit tells the rest.
    Status insertWithin(Transaction& transaction);
    // The name under which a transaction's second file is attached.
    static constexpr const char* kAlongside = "alongside";
    // The version of the buffer's record as read: every write of the record, by any thread or program,
    // changes it.
    std::int64_t version() const { return current_.version; }

protected:
    virtual void clearBuffer() = 0;
    virtual void primeBuffer() = 0;
    virtual void saveBuffer(std::vector<Value>& values) const = 0;
    virtual void loadBuffer(const std::vector<Value>& values) = 0;
    // Runs the file's checks from field `from` on; -1 when all pass, else the failing check's number.
    virtual int firstFailingCheck(std::string_view onlyField) const = 0;
    virtual void showCheckFailure(int check) const = 0;

private:
    friend class RelationManagerBase;

    Status ensureOpen();
    // The values no field of their kind can hold are refused with a message; leaves the buffer's values in
    // scratch_.
    Status checkStorable();
    int findKey(std::string_view name) const;
    Status numberAndAdd();
    Status numberAndInsert(int key, int numberedColumn, Row& row, int& clashingKey);
    // `begin` takes the file: for writing (other readers go on) or exclusively (nobody else reads).
    Status inWriteTransaction(const std::function<Status()>& write, const char* begin = "BEGIN IMMEDIATE");
    Status takeRow(Status status, const Row& row);
    // Refuses (and logs) a key or field the layout does not have, before anything is read.
    Status checkFieldRead(const FieldRead& request) const;
    // Shows a failed read, or notes that reads succeed again.
    Status readEnded(Status status);
    void readFailed(Status status);
    // Shows the message of a failed change and re-reads a record another station changed.
    Status changeFailed(Status status, int clashingKey, ConflictNotice notice);
    void afterWrite(const Row& row);

    const Layout& layout_;
    KeyedFile file_;
    Row current_;
    // Reused by key-order reads and plain inserts, so a long scan or a bulk write allocates no row per
    // record.
    Row scratch_;
    bool addedByNumbering_ = false;
    bool readFailureShown_ = false;
    int opens_ = 0;
};

// One transaction on a file manager's connection; rolled back unless committed.
class Transaction {
public:
    Transaction(Transaction&& other) noexcept;
    ~Transaction();
    Transaction& operator=(Transaction&&) = delete;

    bool began() const { return connection_ != nullptr; }
    // A commit that fails is logged and shown, and nothing of the transaction is kept.
    Status commit();

private:
    friend class FileManagerBase;
    Transaction(Connection* connection, std::string fileName);
    // Lets go of the connection, and of the second file.
    void end();
    Connection* connection_;
    std::string fileName_;
    std::unique_ptr<Table> alongside_; // the second file's records, when there is one
};

} // namespace store
