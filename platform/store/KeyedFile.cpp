/*
 * Opens one keyed file and reads its rows in key order. Opening runs in stages that share
 * connection_, readOnly_ and errorText_: create if missing, connect, look for damage, bring schema
 * and indexes in line, and last build the Table, without which reads give NotFound. Reading needs
 * setOrder, setPosition or setRange first. From then on position_ follows the last row handed out,
 * so a batch can be fetched, dropped and fetched again without losing the place.
 */
#include "platform/store/KeyedFile.h"

#include "platform/core/ProgramLog.h"
#include "platform/store/FileMessages.h"
#include "platform/store/FileSchema.h"
#include "platform/store/OpeningChecks.h"

#include <algorithm>
#include <cassert>
#include <sqlite3.h>
#include <system_error>
#include <utility>

namespace store {
namespace {

// Read-ahead grows from one row, so a single look-up stays cheap, to this many for long scans. Rows are read
// in batches rather than through a statement left open, so a reader never holds the file against writers.
constexpr int kLargestBatch = 256;

} // namespace

// The layout is kept by reference, so it must outlive this object.
KeyedFile::KeyedFile(const Layout& layout, std::string fileName)
    : layout_(layout), fileName_(std::move(fileName)) {}

KeyedFile::~KeyedFile() {
    close();
}

// The Table was built on the connection and therefore goes first. path_ and errorText_ are left
// alone, since open() still reports the error text after closing.
void KeyedFile::close() {
    readAhead_.clear();
    dropReadAhead();
    positioned_ = false;
    table_.reset();
    connection_.reset();
    readOnly_ = false;
    damaged_ = false;
}

bool KeyedFile::refusesWrites() {
    if (!readOnly_ && !isKnownDamaged(path_))
        return false;
    errorText_ = "the file is open for reading only";
    return true;
}

// After a failed opening there is no connection, and the text already kept stays.
void KeyedFile::noteError() {
    if (connection_)
        errorText_ = connection_->errorText();
}

Status KeyedFile::openConnection(OpenMode mode, bool create) {
    // ReadDenyingWriters asks for write access too, because only a writable connection can take
    // the write lock.
    int flags = mode == OpenMode::ReadOnlyExisting ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE;
    if (create)
        flags |= SQLITE_OPEN_CREATE;
    connection_ = std::make_unique<Connection>(path_, flags);
    if (connection_->openResult() != SQLITE_OK) {
        errorText_ = connection_->errorText();
        connection_.reset();
        return Status::Failed;
    }
    // Any mode but Shared counts as read-only here, even on a writable connection. That flag is
    // what stops prepareSchema from creating, upgrading or rebuilding. A Shared opening can also
    // end up read-only, as SQLite falls back to that for a write-protected file.
    readOnly_ = mode != OpenMode::Shared || connection_->isReadOnly();
    return Status::Ok;
}

Status KeyedFile::holdAgainstWriters() {
    // A writable file is held by the write lock itself, taken without writing anything: another writer cannot
    // even begin, and one that is writing now makes the opening fail. A file this user may not write is held
    // by a read lock, which keeps others from committing.
    const bool writable = !connection_->isReadOnly();
    // A plain BEGIN takes no lock until something is read, hence the SELECT that follows it. The
    // transaction is left open on purpose: its lock lasts until the connection closes.
    int result = connection_->exec(writable ? "BEGIN IMMEDIATE" : "BEGIN");
    if (result == SQLITE_OK && !writable)
        result = connection_->exec("SELECT count(*) FROM sqlite_master");
    if (result == SQLITE_OK)
        return Status::Ok;
    errorText_ = result == SQLITE_BUSY || result == SQLITE_LOCKED ? "another program is writing the file"
                                                                   : connection_->errorText();
    core::writeLog("Not opened: " + path_.string() + " (" + errorText_ + ")");
    return result == SQLITE_BUSY || result == SQLITE_LOCKED ? Status::TransactionBusy : Status::Failed;
}

Status KeyedFile::open(const std::filesystem::path& path, OpenMode mode) {
    close();
    path_ = path;
    assert(path_.is_absolute());
    // With an error code, exists() does not throw; a path that cannot be examined counts as
    // missing.
    std::error_code error;
    const bool exists = std::filesystem::exists(path_, error);
    if (!exists && mode != OpenMode::Shared) {
        errorText_ = "the file does not exist";
        core::writeLog("Not opened: " + path_.string() + " (" + errorText_ + ")");
        return Status::NotFound;
    }
    if (!exists) {
        if (openConnection(mode, true) != Status::Ok || createSchema(*connection_, layout_) != SQLITE_OK) {
            // If openConnection failed it has kept its text and dropped the connection; one still
            // here means createSchema failed.
            if (connection_)
                errorText_ = connection_->errorText();
            close();
            showFileMessage(messages::creationError(fileName_, errorText_));
            return Status::Failed;
        }
        // The new file is opened again below like any other, so it passes through the same checks.
        close();
    }
    if (mode == OpenMode::ReadDenyingWriters)
        return openDenyingWriters();
    if (openConnection(mode, false) != Status::Ok) {
        showFileMessage(messages::accessError(fileName_, errorText_));
        return Status::Failed;
    }
    if (readOnly_ && mode == OpenMode::Shared) {
        // Another holder may only be passing by: try once more before falling back to reading.
        close();
        if (openConnection(mode, false) != Status::Ok) {
            showFileMessage(messages::accessError(fileName_, errorText_));
            return Status::Failed;
        }
        // Still read-only, but the opening goes on: it can return Ok, and callers have to ask
        // isReadOnly() or refusesWrites() before writing.
        if (readOnly_)
            showFileMessage(messages::accessDenied(fileName_));
    }
    // Runs before prepareSchema, which may write. After reopenDamaged the file is read-only, so
    // prepareSchema leaves a damaged file as it is. A file already open for reading only skips the
    // check.
    if (!readOnly_ && checkFindsDamage() && reopenDamaged() != Status::Ok)
        return Status::Failed;
    const Status status = prepareSchema(mode);
    if (status != Status::Ok) {
        close();
        return status;
    }
    table_ = std::make_unique<Table>(*connection_, layout_);
    return Status::Ok;
}

void KeyedFile::reportRefusal(OpenMode mode) const {
    // The imports of earlier versions try layouts in turn and report a refusal in their own words.
    if (mode == OpenMode::Shared)
        showFileMessage(messages::accessError(fileName_, errorText_));
    else
        core::writeLog("Not opened: " + path_.string() + " (" + errorText_ + ")");
}

// If the file cannot be opened for writing, a read-only connection is tried, and
// holdAgainstWriters then picks the weaker lock.
Status KeyedFile::openDenyingWriters() {
    // The caller reports a refusal in its own words; the reason goes to the program log.
    if (openConnection(OpenMode::ReadDenyingWriters, false) != Status::Ok &&
        openConnection(OpenMode::ReadOnlyExisting, false) != Status::Ok) {
        core::writeLog("Not opened: " + path_.string() + " (" + errorText_ + ")");
        return Status::Failed;
    }
    // The lock comes before the check and the schema inspection, so what they find still holds for
    // later reads.
    Status status = holdAgainstWriters();
    if (status == Status::Ok) {
        std::string problems;
        // Only SQLITE_CORRUPT refuses the file; with any other result the opening goes on. Unlike
        // a Shared opening, this one does not fall back to reading a damaged file.
        if (connection_->quickCheck(kOpeningCheckMilliseconds, problems) == SQLITE_CORRUPT) {
            errorText_ = "the file is damaged: " + problems;
            core::writeLog("Not opened: " + path_.string() + " (" + errorText_ + ")");
            status = Status::Failed;
        }
    }
    if (status == Status::Ok)
        status = prepareSchema(OpenMode::ReadDenyingWriters);
    if (status != Status::Ok) {
        close();
        return status;
    }
    table_ = std::make_unique<Table>(*connection_, layout_);
    return Status::Ok;
}

bool KeyedFile::checkFindsDamage() {
    std::string problems;
    if (!openingCheckFindsDamage(*connection_, path_, fileName_, problems))
        return false;
    errorText_ = problems;
    return true;
}

Status KeyedFile::reopenDamaged() {
    const std::string reason = errorText_;
    close();
    if (openConnection(OpenMode::ReadOnlyExisting, false) != Status::Ok) {
        showFileMessage(messages::accessError(fileName_, errorText_));
        return Status::Failed;
    }
    errorText_ = reason;
    // Set after close(), which would clear it.
    damaged_ = true;
    return Status::Ok;
}

// Leaving the switch by break means the records now have this layout, whether found so, just
// created or just upgraded; then the indexes are checked. The steps that write each begin their
// own transaction, so they must not run while holdAgainstWriters has one open; readOnly_ sees to
// that.
Status KeyedFile::prepareSchema(OpenMode mode) {
    std::string reason;
    switch (inspectSchema(*connection_, layout_, reason)) {
    case SchemaState::Current:
        break;
    case SchemaState::Missing:
        // An empty file, such as one another opener is still creating.
        if (readOnly_ || createSchema(*connection_, layout_) != SQLITE_OK) {
            errorText_ = readOnly_ ? "the file is empty" : connection_->errorText();
            reportRefusal(mode);
            return Status::Failed;
        }
        break;
    case SchemaState::Upgradable:
        if (readOnly_) {
            errorText_ = "the file needs an upgrade and cannot be written";
            core::writeLog("Not opened: " + path_.string() + " (" + errorText_ + ")");
            return Status::LayoutMismatch;
        }
        if (upgradeSchema(*connection_, layout_) != SQLITE_OK) {
            errorText_ = connection_->errorText();
            showFileMessage(messages::accessError(fileName_, errorText_));
            return Status::Failed;
        }
        core::writeLog(fileName_ + " brought up to structure version " +
                       std::to_string(layout_.structureVersion()));
        break;
    case SchemaState::Unreadable:
        errorText_ = reason;
        reportRefusal(mode);
        return Status::Failed;
    // LayoutMismatch rather than Failed lets a caller that tries several layouts tell a wrong one
    // from a file it cannot read.
    case SchemaState::OtherLayout:
        errorText_ = reason;
        reportRefusal(mode);
        return Status::LayoutMismatch;
    }
    // A file read as it is may carry its keys under another version's names; reads in key order do not
    // depend on the indexes being there, only on the records having the layout.
    if (readOnly_)
        return Status::Ok;
    std::vector<int> invalid;
    if (invalidKeys(*connection_, layout_, invalid) != SQLITE_OK) {
        errorText_ = connection_->errorText();
        showFileMessage(messages::accessError(fileName_, errorText_));
        return Status::Failed;
    }
    if (invalid.empty())
        return Status::Ok;
    showFileMessage(messages::invalidKey(fileName_));
    if (rebuildKeys(*connection_, layout_, invalid) != SQLITE_OK) {
        errorText_ = connection_->errorText();
        showFileMessage(messages::keyNotBuilt(fileName_, errorText_));
        return Status::Failed;
    }
    return Status::Ok;
}

// Starts afresh, with no point and no range, so the first read begins at an end of the order. Rows
// buffered for the former order must go, or next() would still hand them out.
void KeyedFile::setOrder(int key) {
    position_ = KeyRead{};
    position_.key = key;
    positioned_ = true;
    dropReadAhead();
    batch_ = 1;
}

// setOrder clears the point, so it has to run first. No row id is set: next() can then return a
// record equal to the values, while previous() gives those before them.
void KeyedFile::setPosition(int key, const std::vector<Value>& values) {
    setOrder(key);
    position_.point = values;
}

// `values` must hold at least `leading` entries, or the copy runs past its end.
void KeyedFile::setRange(int key, int leading, const std::vector<Value>& values) {
    setOrder(key);
    position_.fixed = leading;
    position_.fixedValues.assign(values.begin(), values.begin() + leading);
}

Status KeyedFile::next(Row& row) {
    return read(row, true);
}

Status KeyedFile::previous(Row& row) {
    return read(row, false);
}

// Counts from the last row handed out, not from the last one fetched, so rows waiting in the
// read-ahead are included. The bounds must be chosen as in read(), or the count would not match
// what the reads give.
Status KeyedFile::countAhead(bool forward, std::int64_t& count) {
    count = 0;
    if (!positioned_ || !table_)
        return Status::NotFound;
    KeyRead request = position_;
    if (!forward)
        request.bound = Bound::Before;
    else if (request.pointHasId)
        request.bound = Bound::After;
    const Status status = table_->countRows(request, count);
    if (status != Status::Ok)
        noteError();
    return status;
}

Status KeyedFile::read(Row& row, bool forward) {
    if (!positioned_ || !table_)
        return Status::NotFound;
    // Buffered rows lie ahead in one direction only, so turning round discards them and starts
    // again from position_, with a batch of one.
    if (readAheadNext_ == readAheadCount_ || readAheadForward_ != forward) {
        if (readAheadForward_ != forward)
            batch_ = 1;
        dropReadAhead();
        KeyRead request = position_;
        // Going back excludes the point itself. Going forward excludes it only once it stands for
        // a row already given, which the id shows; otherwise that row would come twice.
        if (!forward)
            request.bound = Bound::Before;
        else if (request.pointHasId)
            request.bound = Bound::After;
        request.limit = batch_;
        std::size_t count = 0;
        const Status status = position_.key == kRecordOrder ? table_->readBatchInRecordOrder(request, readAhead_, count)
                                                            : table_->readBatch(request, readAhead_, count);
        // position_ has not moved, so the same read can be tried again.
        if (status != Status::Ok) {
            noteError();
            return status;
        }
        readAheadCount_ = count;
        readAheadForward_ = forward;
        // Successive batches ask for 1, 4, 16, 64 and 256 rows, then stay at 256.
        batch_ = std::min(batch_ * 4, kLargestBatch);
        // The end is not remembered: another call asks the file again and can find rows added
        // since.
        if (readAheadCount_ == 0)
            return Status::NotFound;
    }
    std::swap(row, readAhead_[readAheadNext_++]);
    // Key values alone do not tell duplicates apart, so the row id is kept with them. In record
    // order the id is enough.
    if (position_.key != kRecordOrder)
        table_->keyValues(position_.key, row, position_.point);
    position_.pointId = row.id;
    position_.pointHasId = true;
    return Status::Ok;
}

} // namespace store
