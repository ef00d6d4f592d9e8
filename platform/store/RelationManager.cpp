/*
 * Deletes or changes a file manager's current record, with the cascades, in one SQLite
 * transaction. The constructor gathers every file reachable through the relations. The first
 * frame() opens these files, attaches them to one connection and keeps a Table for each; every
 * successful frame() leaves a write transaction open. deleteRecord and change then work through
 * those tables and must end the transaction with COMMIT or ROLLBACK, since SQLite refuses a BEGIN
 * inside another. Only after the commit is the file manager brought up to date.
 */
#include "platform/store/RelationManager.h"

#include "platform/store/DataFolder.h"
#include "platform/store/FileMessages.h"

#include <algorithm>
#include <sqlite3.h>

namespace store {

RelationManagerBase::RelationManagerBase(FileManagerBase& files) : files_(files) {
    collectRelated(files.layout());
}

RelationManagerBase::~RelationManagerBase() = default;

// Walks the relations depth first. A file is listed before its own relations are followed, and
// listed files and the starting file are skipped, so circles end and no file is attached twice: A
// to B to C and back to A gives B, C.
void RelationManagerBase::collectRelated(const Layout& layout) {
    for (const Relation& relation : layout.relations()) {
        if (std::find(related_.begin(), related_.end(), relation.child) != related_.end() ||
            relation.child == &files_.layout())
            continue;
        related_.push_back(relation.child);
        collectRelated(*relation.child);
    }
}

Status RelationManagerBase::open() {
    if (const Status status = files_.open(); status != Status::Ok)
        return status;
    // Opening each related file once creates it or brings it up to date before it is attached.
    for (const Layout* layout : related_) {
        KeyedFile related(*layout, layout->label());
        if (const Status status =
                related.open(dataFolder() / (layout->diskName() + ".tps"), OpenMode::Shared);
            status != Status::Ok) {
            // Gives back the open made above, so a failed call leaves nothing for the caller to
            // close.
            files_.close();
            return status;
        }
    }
    return Status::Ok;
}

void RelationManagerBase::close() {
    // The tables were built on the connection, so they go before it.
    tables_.clear();
    connection_.reset();
    files_.close();
}

// The connection is kept for later calls. It is stored in connection_ only once every related file
// is attached, so a failure halfway makes the next call start from the beginning.
Status RelationManagerBase::frame() {
    if (!connection_) {
        if (const Status status = open(); status != Status::Ok)
            return status;
        files_.close(); // the count taken by open() is the caller's to take, not this manager's
        auto connection = std::make_unique<Connection>(files_.path(), SQLITE_OPEN_READWRITE);
        if (connection->openResult() != SQLITE_OK) {
            showFileMessage(messages::transactionCancelled(files_.fileName(), connection->errorText()));
            return Status::Failed;
        }
        // No alias here: this file is the connection's main database, while the related ones
        // become related1, related2 and so on.
        tables_[&files_.layout()] = std::make_unique<Table>(*connection, files_.layout());
        for (std::size_t i = 0; i < related_.size(); ++i) {
            const std::string alias = "related" + std::to_string(i + 1);
            Statement* attach = connection->prepare("ATTACH DATABASE ? AS " + sqlName(alias));
            const auto path = dataFolder() / (related_[i]->diskName() + ".tps");
            if (attach == nullptr || (attach->bind(1, path.string()), attach->step()) != SQLITE_DONE) {
                showFileMessage(messages::transactionCancelled(files_.fileName(), connection->errorText()));
                // These tables belong to the local connection, which is destroyed on return.
                tables_.clear();
                return Status::Failed;
            }
            attach->reset();
            tables_[related_[i]] = std::make_unique<Table>(*connection, *related_[i], alias);
        }
        connection_ = std::move(connection);
    }
    // Asked on every call, not just when the connection is built, and before BEGIN, so that a
    // refusal leaves no transaction open.
    if (files_.file_.refusesWrites()) {
        showFileMessage(messages::transactionCancelled(files_.fileName(), files_.file_.errorText()));
        return Status::ReadOnly;
    }
    // Immediate: every attached file is locked for writing at once, waiting at most the busy timeout.
    if (const int result = connection_->exec("BEGIN IMMEDIATE"); result != SQLITE_OK) {
        showFileMessage(messages::transactionCancelled(files_.fileName(), connection_->errorText()));
        return result == SQLITE_BUSY ? Status::TransactionBusy : Status::Failed;
    }
    return Status::Ok;
}

// Removes the records that depend on `row`, but not `row` itself. It runs inside the caller's
// transaction and stops at the first failure, leaving the rollback to the caller.
Status RelationManagerBase::cascade(const Layout& layout, const Row& row) {
    for (const Relation& relation : layout.relations()) {
        if (relation.onDelete != DeleteRule::Cascade)
            continue;
        Table& child = *tables_.at(relation.child);
        std::vector<int> childFields;
        std::vector<Value> values;
        for (const auto& [parentField, childField] : relation.links) {
            childFields.push_back(childField);
            // A field index is not a column index: after a first field with three array elements,
            // field 1 starts at column 3.
            values.push_back(row.values[layout.fields()[parentField].firstColumn]);
        }
        // Children with cascades of their own go one by one, so their relations apply in turn.
        if (!relation.child->relations().empty()) {
            std::vector<Row> children;
            if (const Status status = child.selectWhere(childFields, values, children); status != Status::Ok)
                return status;
            // Each child's own dependants are removed first; the removeWhere below then takes the
            // children themselves.
            for (const Row& grandParent : children)
                if (const Status status = cascade(*relation.child, grandParent); status != Status::Ok)
                    return status;
        }
        if (const Status status = child.removeWhere(childFields, values); status != Status::Ok)
            return status;
    }
    return Status::Ok;
}

Status RelationManagerBase::deleteRecord() {
    if (files_.current_.id == 0)
        return Status::NotFound;
    if (const Status status = frame(); status != Status::Ok)
        return status;
    Table& table = *tables_.at(&files_.layout());
    Row row;
    // Read again inside the transaction, so the cascades follow the link values as stored, not
    // those edited in the buffer.
    Status status = table.read(files_.current_.id, row);
    if (status == Status::Ok)
        status = table.remove(row);
    if (status == Status::Ok)
        status = cascade(files_.layout(), row);
    if (status == Status::Ok && connection_->exec("COMMIT") != SQLITE_OK)
        status = Status::Failed;
    if (status != Status::Ok) {
        // Copied before the ROLLBACK, which would replace the connection's error text with its own
        // outcome.
        const std::string errorText = connection_->errorText();
        connection_->exec("ROLLBACK");
        if (status != Status::NotFound)
            showFileMessage(messages::deleteError(files_.fileName(), errorText));
        return status;
    }
    // An id of 0 marks the buffer as not in the file, so a second delete returns NotFound without
    // starting a transaction.
    files_.current_ = Row{};
    files_.addedByNumbering_ = false;
    files_.file_.dropReadAhead();
    return Status::Ok;
}

// The record's checks and the test for a stored row come before frame(), so a refused record never
// locks the files.
Status RelationManagerBase::change(ConflictNotice notice) {
    if (const Status status = files_.checkRecord(); status != Status::Ok)
        return status;
    if (files_.current_.id == 0)
        return files_.changeFailed(Status::NotFound, -1, notice);
    if (const Status status = frame(); status != Status::Ok)
        return status;
    // The copy carries the id and change count of the row as it was read; the count is what lets a
    // change based on an older state be refused.
    Row row = files_.current_;
    files_.saveBuffer(row.values);
    int clashingKey = -1;
    Status status = tables_.at(&files_.layout())->update(row, clashingKey);
    if (status == Status::Ok && connection_->exec("COMMIT") != SQLITE_OK)
        status = Status::Failed;
    if (status != Status::Ok) {
        // The failure's own words, before the rollback's.
        files_.file_.noteError(connection_->errorText());
        connection_->exec("ROLLBACK");
        return files_.changeFailed(status, clashingKey, notice);
    }
    files_.afterWrite(row);
    return Status::Ok;
}

} // namespace store
