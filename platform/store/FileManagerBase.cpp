/*
 * Carries records between a derived class's typed buffer and a keyed file in SQLite, as rows of
 * values by column. Reads of whole records end in takeRow, which loads the buffer and keeps the
 * row's id and version in current_; change, changeFields and deleteRecord then act on that row.
 * Writes to the manager's own file go through inWriteTransaction, which joins a transaction
 * already open or makes one of its own. scratch_ is working space shared by the walks, the checks
 * and the inserts, so its content does not outlast the next call. A Transaction destroyed without
 * a commit is rolled back.
 */
#include "platform/store/FileManagerBase.h"

#include "platform/core/ProgramLog.h"
#include "platform/store/DataFolder.h"
#include "platform/store/FieldReadInParts.h"
#include "platform/store/FileMessages.h"
#include "platform/store/StoredValueRanges.h"

#include <sqlite3.h>
#include <utility>

namespace store {
namespace {

// Numbering tries this many times in a row before it asks whether to go on.
constexpr int kNumberingAttempts = 3;

// A write waits this many busy waits for its turn before it is refused.
constexpr int kWritersWaits = 5;

} // namespace

FileManagerBase::FileManagerBase(const Layout& layout) : layout_(layout), file_(layout, layout.label()) {}

// While the file is closed this is where open() without a path looks for it, so a message can name
// the file before it was ever opened.
std::filesystem::path FileManagerBase::path() const {
    return file_.isOpen() ? file_.path() : dataFolder() / (layout_.diskName() + ".tps");
}

// Opens are counted: after two opens, one close() leaves the file open. A failed open counts
// nothing, and a file that ensureOpen left at count 0 goes on at 1.
Status FileManagerBase::open() {
    if (!file_.isOpen()) {
        // With an empty folder path() would be a bare file name, which the system looks up in the
        // working directory.
        if (dataFolder().empty())
            return Status::Failed;
        if (const Status status = file_.open(path(), OpenMode::Shared); status != Status::Ok)
            return status;
    }
    ++opens_;
    return Status::Ok;
}

// Turning to another path closes the former file and forgets its opens, even when the new one then
// cannot be opened. A path that is already open is only counted, and keeps the mode it was opened
// in.
Status FileManagerBase::open(const std::filesystem::path& path) {
    if (!file_.isOpen() || file_.path() != path) {
        file_.close();
        opens_ = 0;
        if (const Status status = file_.open(path, OpenMode::ReadDenyingWriters); status != Status::Ok)
            return status;
    }
    ++opens_;
    return Status::Ok;
}

// The wait is a setting of the connection, so the file has to be open before it can be set.
void FileManagerBase::setBusyWait(int milliseconds) {
    if (ensureOpen() == Status::Ok)
        file_.connection().setBusyTimeout(milliseconds);
}

// The count stops at 0, so a close() without a counted open still closes a file that ensureOpen
// opened.
void FileManagerBase::close() {
    if (opens_ > 0)
        --opens_;
    if (opens_ == 0)
        file_.close();
}

Status FileManagerBase::ensureOpen() {
    if (file_.isOpen())
        return Status::Ok;
    // A file used without an explicit open stays open until the manager's owner closes it.
    const Status status = open();
    // open() has just counted 1. Back at 0, the file closes with one close(), and a later explicit
    // open starts the count afresh.
    if (status == Status::Ok)
        opens_ = 0;
    return status;
}

// An unknown name goes to the log without a message to the user; callers turn the negative index
// into Status::Failed.
int FileManagerBase::findKey(std::string_view name) const {
    const int key = layout_.findKey(name);
    if (key < 0)
        core::writeLog(fileName() + " has no key " + std::string(name));
    return key;
}

// The buffer now stands for the row as stored, so a further change() must start from the version
// this write left. Rows read ahead may be older than the write and are dropped.
void FileManagerBase::afterWrite(const Row& row) {
    current_.id = row.id;
    current_.version = row.version;
    file_.dropReadAhead();
}

// On any status but Ok the buffer and current_ stay as they were, so a walk that runs off the end
// still holds its last record. NotFound is an ordinary answer and passes without a message. Other
// errors are noted first, because readFailed takes its words from the file's error text.
Status FileManagerBase::takeRow(Status status, const Row& row) {
    if (status == Status::Ok) {
        loadBuffer(row.values);
        current_.id = row.id;
        current_.version = row.version;
        addedByNumbering_ = false;
        readFailureShown_ = false;
    } else if (status != Status::NotFound) {
        file_.noteError();
        readFailed(status);
    }
    return status;
}

void FileManagerBase::readFailed(Status status) {
    // Another writer holding the file past the wait is no fault of the file: the caller decides whether that
    // is worth a word. A read that keeps failing is told once, until a read succeeds again.
    if (status == Status::TransactionBusy || readFailureShown_)
        return;
    readFailureShown_ = true;
    core::writeLog("Cannot read " + path().string() + ": " + file_.errorText());
    showFileMessage(messages::readError(fileName(), file_.errorText()));
}

// Starts a new record. Clearing current_ cuts the tie to the record read before, so change()
// cannot write over it. With an autonumbered key the record is added to the file here already, and
// the later insert() only updates it; a caller that gives the record up has to delete it.
Status FileManagerBase::primeRecord(bool clear) {
    if (clear)
        clearBuffer();
    primeBuffer();
    current_ = Row{};
    addedByNumbering_ = false;
    for (const KeyInfo& key : layout_.keys())
        if (key.autoNumbered > 0)
            return numberAndAdd();
    return Status::Ok;
}

// Adds the buffer as a new record under the next number. Each try works on a row of its own, and
// the buffer gets the number only after success, so failed tries leave it untouched.
Status FileManagerBase::numberAndAdd() {
    if (const Status status = ensureOpen(); status != Status::Ok)
        return status;
    int key = 0;
    // This search has no end of its own: both callers have already found a key whose autoNumbered
    // is above 0.
    while (layout_.keys()[key].autoNumbered == 0)
        ++key;
    const KeyInfo& info = layout_.keys()[key];
    // autoNumbered is a component's place counted from 1: with 2, components[1] names the field
    // whose first column takes the number.
    const int numberedColumn = layout_.fields()[info.components[info.autoNumbered - 1].field].firstColumn;
    for (int failures = 0;;) {
        Row row;
        saveBuffer(row.values);
        int clashingKey = -1;
        const Status status = numberAndInsert(key, numberedColumn, row, clashingKey);
        if (status == Status::Ok) {
            loadBuffer(row.values);
            afterWrite(row);
            addedByNumbering_ = true;
            return Status::Ok;
        }
        // Any failure is tried again. The first two go round silently and the third asks the user;
        // a yes sets the count to 0 and so allows three more tries, a no ends in Cancelled.
        if (++failures < kNumberingAttempts)
            continue;
        // clashingKey is still -1 when the failure was no clash, and then the numbered key is
        // named.
        const std::string& keyName = clashingKey >= 0 ? layout_.keys()[clashingKey].name : info.name;
        if (!askFileQuestion(messages::autoIncrementError(fileName(), keyName, file_.errorText())))
            return Status::Cancelled;
        failures = 0;
    }
}

// Runs `write` as one unit. In its own transaction it commits on Ok and rolls back otherwise;
// inside the caller's it does neither, so after a failure the caller decides what becomes of the
// earlier writes.
Status FileManagerBase::inWriteTransaction(const std::function<Status()>& write, const char* begin) {
    // A write outside the caller's transaction takes the file for writing before it reads anything: a write
    // that first reads and then asks to write can meet another writer waiting for that read to end, and
    // then one of them fails at once instead of waiting its turn. A transaction already open is used as it
    // is. A file held against other writers is held by a transaction of its own, which a write must never
    // join.
    Connection& connection = file_.connection();
    if (file_.refusesWrites()) {
        core::writeLog("Not written: " + file_.path().string() + " is open for reading only");
        return Status::ReadOnly;
    }
    // Has to be asked before the BEGIN below, after which the connection is in a transaction
    // either way.
    const bool ownTransaction = !connection.inTransaction();
    if (ownTransaction) {
        // Nothing is written before the file is ours, so a writer kept out by others for a whole wait
        // simply waits again: with several programs writing at once, one wait is no promise of a turn.
        int result = SQLITE_BUSY;
        // Each busy BEGIN has already used up the connection's busy wait: with a wait of 1000
        // milliseconds the write is refused after about five seconds. Any other error ends the
        // loop at once.
        for (int wait = 0; wait < kWritersWaits && result == SQLITE_BUSY; ++wait) {
            result = connection.exec(begin);
            if (result != SQLITE_OK)
                result = connection.errorCode();
        }
        if (result != SQLITE_OK) {
            file_.noteError();
            return result == SQLITE_BUSY ? Status::TransactionBusy : Status::Failed;
        }
    }
    Status status = write();
    // A failed COMMIT turns a good write into a failure, so that the block below rolls it back and
    // leaves the connection free for the next write.
    if (ownTransaction && status == Status::Ok && connection.exec("COMMIT") != SQLITE_OK)
        status = connection.errorCode() == SQLITE_BUSY ? Status::TransactionBusy : Status::Failed;
    if (status != Status::Ok) {
        // Kept in the failure's own words before the rollback puts its own in their place: "not an error",
        // or "no transaction is active" where SQLite already rolled back a full disk's transaction itself.
        file_.noteError();
        if (ownTransaction)
            connection.exec("ROLLBACK");
    }
    return status;
}

Status FileManagerBase::numberAndInsert(int key, int numberedColumn, Row& row, int& clashingKey) {
    // Taking the number and adding the record in one write transaction keeps other writers (threads or
    // processes) from taking the same number in between.
    return inWriteTransaction([&] {
        std::int64_t number = 0;
        Status status = file_.table().nextNumber(key, number);
        if (status == Status::Ok) {
            row.values[numberedColumn] = number;
            status = file_.table().insert(row, clashingKey);
        }
        return status;
    });
}

// A row already added by numbering is updated in place, a layout with an autonumbered key gets its
// number now, and any other record is simply inserted. The checks come first, so a refused record
// does not touch the file.
Status FileManagerBase::insert() {
    if (const Status status = checkRecord(); status != Status::Ok)
        return status;
    if (const Status status = ensureOpen(); status != Status::Ok)
        return status;
    if (addedByNumbering_) {
        // The id and version of the row that numbering added lead the update to that row and let
        // it notice a change made by others since.
        Row row = current_;
        saveBuffer(row.values);
        int clashingKey = -1;
        const Status status = inWriteTransaction([&] { return file_.table().update(row, clashingKey); });
        if (status != Status::Ok)
            return changeFailed(status, clashingKey, ConflictNotice::Short);
        afterWrite(row);
        // Without this the next insert() would write over this record instead of adding another.
        addedByNumbering_ = false;
        return Status::Ok;
    }
    for (const KeyInfo& key : layout_.keys())
        if (key.autoNumbered > 0)
            return numberAndAdd();
    Row& row = scratch_;
    // scratch_ may still carry the id and version of the last row a walk read.
    row.id = row.version = 0;
    saveBuffer(row.values);
    int clashingKey = -1;
    const Status status = inWriteTransaction([&] { return file_.table().insert(row, clashingKey); });
    if (status == Status::DuplicateKey)
        showFileMessage(
            messages::duplicateKey(clashingKey >= 0 ? layout_.keys()[clashingKey].name : fileName()));
    else if (status != Status::Ok)
        showFileMessage(messages::insertError(fileName(), file_.errorText()));
    else
        afterWrite(row);
    return status;
}

// Writes the whole buffer over the row last read or written. An id of 0 means there is no such
// row, and the answer is NotFound without a transaction being started.
Status FileManagerBase::change(ConflictNotice notice) {
    if (const Status status = checkRecord(); status != Status::Ok)
        return status;
    if (const Status status = ensureOpen(); status != Status::Ok)
        return status;
    Row row = current_;
    saveBuffer(row.values);
    int clashingKey = -1;
    const Status status = row.id == 0
                              ? Status::NotFound
                              : inWriteTransaction([&] { return file_.table().update(row, clashingKey); });
    if (status != Status::Ok)
        return changeFailed(status, clashingKey, notice);
    afterWrite(row);
    return Status::Ok;
}

// Writes only the columns of the named fields. All names are looked up first, so one unknown name
// means nothing is written. An array field brings every element: with firstColumn 5 and arraySize
// 3, columns 5, 6 and 7. Only the named fields' checks run, but the whole buffer must be storable.
Status FileManagerBase::changeFields(const std::vector<std::string_view>& fields, ConflictNotice notice) {
    std::vector<int> columns;
    for (const std::string_view name : fields) {
        const int field = layout_.findField(name);
        if (field < 0) {
            core::writeLog(fileName() + " has no field " + std::string(name));
            return Status::Failed;
        }
        const FieldInfo& info = layout_.fields()[field];
        for (int column = info.firstColumn; column < info.firstColumn + info.arraySize; ++column)
            columns.push_back(column);
    }
    for (const std::string_view name : fields)
        if (const Status status = checkField(name); status != Status::Ok)
            return status;
    // Leaves the buffer's values in scratch_, whole, as a clash on a key is told from them.
    if (const Status status = checkStorable(); status != Status::Ok)
        return status;
    if (const Status status = ensureOpen(); status != Status::Ok)
        return status;
    // checkStorable filled in only the values; the id and version here are still those of
    // whichever row used scratch_ last.
    scratch_.id = current_.id;
    scratch_.version = current_.version;
    int clashingKey = -1;
    const Status status = scratch_.id == 0 ? Status::NotFound : inWriteTransaction([&] {
        return file_.table().updateColumns(scratch_, columns, clashingKey);
    });
    if (status != Status::Ok)
        return changeFailed(status, clashingKey, notice);
    afterWrite(scratch_);
    return Status::Ok;
}

// Tells the user why and hands the status back. After ChangedByOther the buffer is loaded with the
// record as it now stands, along with its new version, so a repeated change() can succeed; values
// entered before are gone from the buffer unless the caller kept them.
Status FileManagerBase::changeFailed(Status status, int clashingKey, ConflictNotice notice) {
    if (status == Status::ChangedByOther) {
        showFileMessage(messages::changedByOther(notice == ConflictNotice::ShowsNewValues));
        Row fresh;
        if (file_.table().read(current_.id, fresh) == Status::Ok)
            (void)takeRow(Status::Ok, fresh);
    } else if (status == Status::DuplicateKey) {
        showFileMessage(
            messages::duplicateKey(clashingKey >= 0 ? layout_.keys()[clashingKey].name : fileName()));
    } else {
        showFileMessage(messages::updateError(
            fileName(), status == Status::NotFound ? "no record was read for changing" : file_.errorText()));
    }
    return status;
}

// A failed open, a file held for reading and a busy file all end in the same log line and message,
// the latter two in words of their own. The buffer keeps its values, but current_ is cleared
// because its row is gone.
Status FileManagerBase::emptyFile() {
    Status status = ensureOpen();
    if (status == Status::Ok)
        status = file_.refusesWrites() ? Status::ReadOnly
                                       : inWriteTransaction([&] { return file_.table().removeWhere({}, {}); },
                                                            "BEGIN EXCLUSIVE");
    if (status != Status::Ok) {
        const std::string reason = status == Status::ReadOnly ? "the file is open for reading only"
                                   : status == Status::TransactionBusy
                                       ? "another program or window kept the file busy"
                                       : file_.errorText();
        core::writeLog("Cannot empty " + path().string() + ": " + reason);
        showFileMessage(messages::emptyError(fileName(), reason));
        return status;
    }
    current_ = Row{};
    addedByNumbering_ = false;
    file_.dropReadAhead();
    return Status::Ok;
}

// NotFound, whether no record was current or the row had already gone, passes without a message
// and clears current_ like a success. The buffer keeps its values, so a following insert() adds
// them as a new record.
Status FileManagerBase::deleteRecord() {
    if (const Status status = ensureOpen(); status != Status::Ok)
        return status;
    const Status status = current_.id == 0
                              ? Status::NotFound
                              : inWriteTransaction([&] { return file_.table().remove(current_); });
    if (status != Status::Ok && status != Status::NotFound) {
        showFileMessage(messages::deleteError(fileName(), file_.errorText()));
        return status;
    }
    current_ = Row{};
    addedByNumbering_ = false;
    file_.dropReadAhead();
    return status;
}

// The buffer is the question as well as the answer: the caller fills in the key's fields, and the
// record found replaces the whole buffer. When none is found, the values asked for stay in it.
Status FileManagerBase::fetch(std::string_view keyName) {
    const int key = findKey(keyName);
    if (key < 0)
        return Status::Failed;
    if (const Status status = ensureOpen(); status != Status::Ok)
        return status;
    Row buffer;
    saveBuffer(buffer.values);
    Row row;
    return takeRow(file_.table().fetch(key, file_.table().keyValues(key, buffer), row), row);
}

Status FileManagerBase::fetchPosition(std::int64_t position) {
    if (const Status status = ensureOpen(); status != Status::Ok)
        return status;
    Row row;
    // Position 0 stands for no record, as it does in current_.id, and is answered without a read.
    return takeRow(position > 0 ? file_.table().read(position, row) : Status::NotFound, row);
}

Status FileManagerBase::setOrder(std::string_view keyName) {
    const int key = findKey(keyName);
    if (key < 0)
        return Status::Failed;
    if (const Status status = ensureOpen(); status != Status::Ok)
        return status;
    file_.setOrder(key);
    return Status::Ok;
}

Status FileManagerBase::setRecordOrder() {
    if (const Status status = ensureOpen(); status != Status::Ok)
        return status;
    file_.setOrder(kRecordOrder);
    return Status::Ok;
}

// Takes the key's values from the buffer, so the caller fills those fields first. setOrder has
// opened the file and proved the name, so the second findKey cannot fail.
Status FileManagerBase::setPosition(std::string_view keyName) {
    if (const Status status = setOrder(keyName); status != Status::Ok)
        return status;
    const int key = findKey(keyName);
    Row buffer;
    saveBuffer(buffer.values);
    file_.setPosition(key, file_.table().keyValues(key, buffer));
    return Status::Ok;
}

// The values come from a row saved here and not from the buffer itself, which next() overwrites
// with each record it loads.
Status FileManagerBase::setRange(std::string_view keyName, int leadingComponents) {
    if (const Status status = setOrder(keyName); status != Status::Ok)
        return status;
    const int key = findKey(keyName);
    Row buffer;
    saveBuffer(buffer.values);
    file_.setRange(key, leadingComponents, file_.table().keyValues(key, buffer));
    return Status::Ok;
}

// Does not open the file: a walk begins with setOrder, setRecordOrder, setPosition or setRange,
// which do.
Status FileManagerBase::next() {
    return takeRow(file_.next(scratch_), scratch_);
}

Status FileManagerBase::previous() {
    return takeRow(file_.previous(scratch_), scratch_);
}

// Exact for a small file, an upper bound for a large one: positions 1 to 60000 give 60000 at once,
// though deleted records may have left gaps.
Status FileManagerBase::countRecords(std::int64_t& count) {
    // Counting this many takes a few milliseconds.
    constexpr std::int64_t kCountedRecords = 50000;
    count = 0;
    if (const Status status = ensureOpen(); status != Status::Ok)
        return status;
    std::int64_t first = 0;
    std::int64_t last = 0;
    Status status = file_.table().positionSpan(first, last);
    if (status == Status::Ok && last - first + 1 > kCountedRecords) {
        count = last - first + 1;
        return status;
    }
    // A first position of 0 is taken as an empty file, and the count stays 0.
    if (status == Status::Ok && first != 0) {
        KeyRead everyRecord;
        everyRecord.key = kRecordOrder;
        status = file_.table().countRows(everyRecord, count);
    }
    if (status != Status::Ok) {
        file_.noteError();
        readFailed(status);
    }
    return status;
}

Status FileManagerBase::countAhead(bool forward, std::int64_t& count) {
    const Status status = file_.countAhead(forward, count);
    if (status != Status::Ok && status != Status::NotFound)
        readFailed(status);
    return status;
}

// Lets only names the layout knows reach the table, and is asked before the file is opened.
Status FileManagerBase::checkFieldRead(const FieldRead& request) const {
    if (!request.key.empty() && findKey(request.key) < 0)
        return Status::Failed;
    std::vector<std::string_view> named(request.fields.begin(), request.fields.end());
    for (const FieldCondition& condition : request.conditions) {
        const int field = layout_.findField(condition.field);
        // An unknown field passes this test and is caught by the loop below, since it joins
        // `named` too.
        if (field >= 0 && layout_.fields()[field].arraySize != 1) {
            core::writeLog(fileName() + " cannot compare the array " + condition.field);
            return Status::Failed;
        }
        named.push_back(condition.field);
    }
    for (const std::string_view name : named) {
        if (layout_.findField(name) < 0) {
            core::writeLog(fileName() + " has no field " + std::string(name));
            return Status::Failed;
        }
    }
    return Status::Ok;
}

// Reads of field values do not go through takeRow, so it is here that a success allows the next
// failure to be shown again.
Status FileManagerBase::readEnded(Status status) {
    if (status != Status::Ok)
        readFailed(status);
    else
        readFailureShown_ = false;
    return status;
}

// Reads into a row of its own and leaves the buffer, current_ and scratch_ alone. The values
// handed to `take` belong to that row, so it must copy what it wants to keep.
Status FileManagerBase::readFieldValues(
    const FieldRead& request,
    const std::function<void(std::int64_t position, const std::vector<Value>& values)>& take) {
    if (const Status status = checkFieldRead(request); status != Status::Ok)
        return status;
    if (const Status status = ensureOpen(); status != Status::Ok)
        return status;
    Row row;
    const Status status =
        file_.table().readFields(request, row, [&take](const Row& read) { take(read.id, read.values); });
    if (status != Status::Ok)
        file_.noteError();
    return readEnded(status);
}

Status FileManagerBase::readFieldValuesInParts(const FieldRead& request, FieldValueParts& into,
                                               std::vector<std::int64_t>& order) {
    if (const Status status = checkFieldRead(request); status != Status::Ok)
        return status;
    if (const Status status = ensureOpen(); status != Status::Ok)
        return status;
    std::string errorText;
    if (const std::optional<Status> status = readInParts(file_, request, into, order, errorText)) {
        // The failure may be that of a part's connection, which is closed by now, so its text is
        // passed on instead of being asked of the file's own connection.
        if (*status != Status::Ok)
            file_.noteError(std::move(errorText));
        return readEnded(*status);
    }
    // Attempts that were given up may already have delivered records and positions, so the
    // receiver and the order both start again from nothing.
    into.start(1);
    order.clear();
    return readFieldValues(request, [&](std::int64_t position, const std::vector<Value>& values) {
        // Here the order holds only records that meet the conditions, while a read in parts also
        // lists those left out.
        order.push_back(position);
        into.take(0, position, values);
    });
}

// Shows the first failure only. After Ok the buffer's values are in scratch_.
Status FileManagerBase::checkRecord() {
    const int failing = firstFailingCheck({});
    if (failing >= 0) {
        showCheckFailure(failing);
        return Status::CheckFailed;
    }
    return checkStorable();
}

Status FileManagerBase::checkStorable() {
    saveBuffer(scratch_.values);
    if (const auto unstorable = unstorableValue(layout_, scratch_.values)) {
        showFileMessage(*unstorable);
        return Status::CheckFailed;
    }
    return Status::Ok;
}

// An empty field name runs the checks of all fields. Without showMessage the caller gets the
// answer and the user sees nothing.
Status FileManagerBase::checkField(std::string_view field, bool showMessage) {
    const int failing = firstFailingCheck(field);
    if (failing < 0)
        return Status::Ok;
    if (showMessage)
        showCheckFailure(failing);
    return Status::CheckFailed;
}

// Takes the file for writing at once; until the transaction ends, this manager's writes find it
// open and join it. After a failure the result has no connection, so its commit() returns Failed
// and its destructor does nothing.
Transaction FileManagerBase::transaction() {
    if (ensureOpen() != Status::Ok)
        return Transaction(nullptr, fileName());
    if (file_.refusesWrites() || file_.connection().exec("BEGIN IMMEDIATE") != SQLITE_OK) {
        // A file that refuses writes was never sent the BEGIN, so there is no new error to note.
        if (!file_.refusesWrites())
            file_.noteError();
        showFileMessage(messages::transactionCancelled(fileName(), file_.errorText()));
        return Transaction(nullptr, fileName());
    }
    return Transaction(&file_.connection(), fileName());
}

// Joins two files in one transaction by attaching the second to this file's connection, so one
// COMMIT covers both. Records for the second file must go through insertWithin, as its own manager
// works on another connection.
Transaction FileManagerBase::transaction(FileManagerBase& alongside) {
    if (ensureOpen() != Status::Ok || alongside.ensureOpen() != Status::Ok)
        return Transaction(nullptr, fileName());
    // Picks the file to be named in the message; when neither refuses, this is the second file and
    // the test below lets it pass.
    KeyedFile& refusing = file_.refusesWrites() ? file_ : alongside.file_;
    if (refusing.refusesWrites()) {
        showFileMessage(messages::transactionCancelled(refusing.fileName(), refusing.errorText()));
        return Transaction(nullptr, fileName());
    }
    // Attached outside any transaction, as SQLite asks; BEGIN IMMEDIATE then takes both files for writing.
    Connection& connection = file_.connection();
    Statement* attach = connection.prepare("ATTACH DATABASE ? AS " + sqlName(kAlongside));
    // The comma binds the path and then steps, so it is the step's result that is compared; ATTACH
    // returns no rows and ends in SQLITE_DONE.
    const bool attached =
        attach != nullptr && (attach->bind(1, alongside.path().string()), attach->step()) == SQLITE_DONE;
    if (attach != nullptr)
        attach->reset();
    if (!attached || connection.exec("BEGIN IMMEDIATE") != SQLITE_OK) {
        // Noted before the DETACH, whose own outcome would replace the error text.
        file_.noteError();
        if (attached)
            connection.exec("DETACH DATABASE " + sqlName(kAlongside));
        showFileMessage(messages::transactionCancelled(fileName(), file_.errorText()));
        return Transaction(nullptr, fileName());
    }
    Transaction transaction(&connection, fileName());
    transaction.alongside_ = std::make_unique<Table>(connection, alongside.layout(), kAlongside);
    transaction.fileName_ += " and " + alongside.fileName();
    return transaction;
}

// Called on the manager whose file was given as `alongside`; the layouts are compared by address.
// A failed insert is returned without a message, current_ stays as it was, and keeping the record
// is up to the transaction's commit().
Status FileManagerBase::insertWithin(Transaction& transaction) {
    if (transaction.alongside_ == nullptr || &transaction.alongside_->layout() != &layout_)
        return Status::Failed;
    if (const Status status = checkRecord(); status != Status::Ok)
        return status;
    // checkRecord() left the buffer's values in scratch_.
    scratch_.id = scratch_.version = 0;
    int clashingKey = -1;
    return transaction.alongside_->insert(scratch_, clashingKey);
}

Transaction::Transaction(Connection* connection, std::string fileName)
    : connection_(connection), fileName_(std::move(fileName)) {}

// The source is left without a connection, so only one object ever ends the transaction.
Transaction::Transaction(Transaction&& other) noexcept
    : connection_(std::exchange(other.connection_, nullptr)), fileName_(std::move(other.fileName_)),
      alongside_(std::move(other.alongside_)) {}

// The rollback must come before end(), because SQLite refuses to detach a file inside a
// transaction. The connection is the manager's, so its file must stay open as long as this object
// lives.
Transaction::~Transaction() {
    if (connection_ != nullptr)
        connection_->exec("ROLLBACK");
    end();
}

void Transaction::end() {
    if (connection_ != nullptr && alongside_ != nullptr)
        connection_->exec("DETACH DATABASE " + sqlName(FileManagerBase::kAlongside));
    alongside_.reset();
    connection_ = nullptr;
}

// Whatever the outcome, the object is spent afterwards: a second commit() returns Failed and the
// destructor has nothing to roll back.
Status Transaction::commit() {
    if (connection_ == nullptr)
        return Status::Failed;
    if (connection_->exec("COMMIT") != SQLITE_OK) {
        // Nothing of the transaction was kept: the user must know, as the work is lost.
        const std::string reason = connection_->errorText();
        if (!QuietFileMessages::active())
            core::writeLog("Cannot commit the changes to " + fileName_ + ": " + reason);
        showFileMessage(messages::commitError(fileName_, reason));
        // A COMMIT refused as busy leaves the transaction open in SQLite, and the detach in end()
        // needs it closed.
        connection_->exec("ROLLBACK");
        end();
        return Status::Failed;
    }
    end();
    return Status::Ok;
}

} // namespace store
