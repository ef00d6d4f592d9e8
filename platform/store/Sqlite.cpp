/*
 * Wraps SQLite's C interface: a Connection owns the database handle and its prepared statements,
 * and lends out Statements to bind, step, read and reset. Parameters count from 1, result columns
 * from 0. Waits for a locked file go through waitWhileBusy, which also stamps a time shared by the
 * whole process; quickCheck watches that stamp to give way to waiting connections. Handles are
 * opened without SQLite's own mutex, so a connection and its statements must not be used by two
 * threads at once.
 */
#include "platform/store/Sqlite.h"

#include "platform/store/BlindCollation.h"

#include <sqlite3.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace store {
namespace {

// When a connection of this process last waited for a file, on the steady clock.
std::atomic<std::int64_t> lastWaitForAFile{0};

} // namespace

// Finalizing a null statement does nothing, which quickCheck relies on when its prepare fails.
Statement::~Statement() {
    sqlite3_finalize(statement_);
}

namespace {

void bindValue(sqlite3_stmt* statement, int index, const Value& value, sqlite3_destructor_type textLife) {
    if (const auto* number = std::get_if<std::int64_t>(&value))
        sqlite3_bind_int64(statement, index, *number);
    else if (const auto* real = std::get_if<double>(&value))
        sqlite3_bind_double(statement, index, *real);
    else {
        const std::string& text = std::get<std::string>(value);
        sqlite3_bind_text(statement, index, text.data(), static_cast<int>(text.size()), textLife);
    }
}

} // namespace

// SQLite copies the text before this returns, so `value` may be a temporary.
void Statement::bind(int index, const Value& value) {
    bindValue(statement_, index, value, SQLITE_TRANSIENT);
}

// SQLite keeps a pointer to the text instead of a copy: `value` must stay alive and unchanged
// until reset() or a new binding.
void Statement::bindKept(int index, const Value& value) {
    bindValue(statement_, index, value, SQLITE_STATIC);
}

int Statement::step() {
    return sqlite3_step(statement_);
}

// Resetting ends the statement's read or write but keeps its bindings. They are cleared
// separately, so that the next use starts with NULLs and no pointer from bindKept stays behind.
void Statement::reset() {
    sqlite3_reset(statement_);
    sqlite3_clear_bindings(statement_);
}

bool Statement::isNull(int column) const {
    return sqlite3_column_type(statement_, column) == SQLITE_NULL;
}

std::int64_t Statement::integer(int column) const {
    return sqlite3_column_int64(statement_, column);
}

double Statement::real(int column) const {
    return sqlite3_column_double(statement_, column);
}

std::string Statement::text(int column) const {
    return std::string(textView(column));
}

// The view points into SQLite's memory and ends with the next step or reset. The text is fetched
// before its length because the fetch may convert the value. NULL and empty text both give an
// empty view; isNull tells them apart.
std::string_view Statement::textView(int column) const {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement_, column));
    return text == nullptr
               ? std::string_view()
               : std::string_view(text, static_cast<std::size_t>(sqlite3_column_bytes(statement_, column)));
}

Connection::Connection(const std::filesystem::path& path, int flags) {
    openResult_ = sqlite3_open_v2(path.c_str(), &db_, flags | SQLITE_OPEN_NOMUTEX, nullptr);
    if (openResult_ != SQLITE_OK)
        return;
    // Results stay plain codes, so comparisons such as the one with SQLITE_BUSY also match its
    // more detailed variants.
    sqlite3_extended_result_codes(db_, 0);
    setBusyTimeout(kBusyTimeoutMilliseconds);
    // Large transactions (imports, the log's bulk writes) stay in memory instead of spilling page by page,
    // and the pages the due check and the lists read stay at hand: with 2 MB, a due alarm waited 160 ms for
    // its action instead of 10 ms over 100,000 alarms.
    sqlite3_exec(db_, "PRAGMA cache_size = -16384", nullptr, nullptr, nullptr);
    // SQLite knows a collation per connection, so each one registers it before preparing
    // statements that use it.
    registerBlindCollation(db_);
}

Connection::~Connection() {
    // sqlite3_close refuses to close a handle that still has unfinalized statements.
    statements_.clear();
    sqlite3_close(db_);
}

bool Connection::isReadOnly() const {
    return sqlite3_db_readonly(db_, "main") == 1;
}

std::string Connection::errorText() const {
    return db_ == nullptr ? "out of memory" : sqlite3_errmsg(db_);
}

int Connection::errorCode() const {
    return sqlite3_errcode(db_);
}

// With 0 there is no handler and a locked file answers SQLITE_BUSY at once. The handler receives
// `this`, so the connection must stay at its address.
void Connection::setBusyTimeout(int milliseconds) {
    busyTimeout_ = std::chrono::milliseconds(milliseconds);
    sqlite3_busy_handler(db_, milliseconds > 0 ? &Connection::waitWhileBusy : nullptr, this);
}

int Connection::waitWhileBusy(void* self, int attempt) {
    // Short, even steps: with several processes writing at once, a waiter that sleeps longer and longer keeps
    // waking inside another writer's turn and loses the file to them until its time runs out.
    auto& connection = *static_cast<Connection*>(self);
    const auto now = std::chrono::steady_clock::now();
    lastWaitForAFile = now.time_since_epoch().count();
    // SQLite counts attempts from 0 for each new wait, so the time limit starts afresh there.
    if (attempt == 0)
        connection.busySince_ = now;
    if (now - connection.busySince_ >= connection.busyTimeout_)
        return 0;
    // Ten steps of 0.2 ms, then 1 ms each: all well inside the 5 ms within which stopCheck takes a
    // waiter to be present.
    std::this_thread::sleep_for(std::chrono::microseconds(attempt < 10 ? 200 : 1000));
    return 1;
}

bool Connection::inTransaction() const {
    return sqlite3_get_autocommit(db_) == 0;
}

int Connection::changes() const {
    return sqlite3_changes(db_);
}

std::int64_t Connection::lastInsertId() const {
    return sqlite3_last_insert_rowid(db_);
}

// The number changes when another connection commits to the file, not through this connection's
// own commits. On failure `version` is left as it was.
int Connection::dataVersion(std::int64_t& version) {
    Statement* statement = prepare("PRAGMA data_version");
    if (statement == nullptr)
        return errorCode();
    const int result = statement->step();
    if (result == SQLITE_ROW)
        version = statement->integer(0);
    statement->reset();
    return result == SQLITE_ROW ? SQLITE_OK : result;
}

int Connection::exec(const std::string& sql) {
    return sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr);
}

// Statements are cached by their exact text and stay owned by the connection. Asking for the same
// text again resets and returns the same Statement, so two uses of one text must not overlap. A
// failed prepare returns null and is not cached.
Statement* Connection::prepare(const std::string& sql) {
    if (auto found = statements_.find(sql); found != statements_.end()) {
        found->second->reset();
        return found->second.get();
    }
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v3(db_, sql.c_str(), -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr) != SQLITE_OK)
        return nullptr;
    return statements_.emplace(sql, std::make_unique<Statement>(raw)).first->second.get();
}

namespace {

struct CheckLimits {
    std::chrono::steady_clock::time_point deadline;
    bool givesWay = false;
    bool gaveWay = false;
};

// SQLite calls this while the check runs; a result other than 0 ends the running step with
// SQLITE_INTERRUPT.
int stopCheck(void* context) {
    auto& limits = *static_cast<CheckLimits*>(context);
    const auto now = std::chrono::steady_clock::now();
    // A waiter asks again every millisecond or less.
    const auto sinceLastWait =
        now.time_since_epoch() - std::chrono::steady_clock::duration(lastWaitForAFile.load());
    if (limits.givesWay && sinceLastWait < std::chrono::milliseconds(5)) {
        limits.gaveWay = true;
        return 1;
    }
    return now > limits.deadline ? 1 : 0;
}

} // namespace

// Gives SQLITE_OK, SQLITE_CORRUPT with `problems` filled, SQLITE_INTERRUPT when time ran out, or
// SQLITE_BUSY when the file was locked or the check gave way; other SQLite errors pass through.
int Connection::quickCheck(int limitMilliseconds, std::string& problems, bool givesWay) {
    CheckLimits limits{std::chrono::steady_clock::now() + std::chrono::milliseconds(limitMilliseconds),
                       givesWay};
    // Asked about every 1000 steps of SQLite's virtual machine. `limits` lives on this stack
    // frame, so the handler must be removed before returning.
    sqlite3_progress_handler(db_, 1000, &stopCheck, &limits);
    // A file another writer holds is checked at a later opening rather than waited for.
    const auto timeout = busyTimeout_;
    // Without a busy handler the check also never stamps lastWaitForAFile, so it cannot give way
    // to itself.
    setBusyTimeout(0);
    sqlite3_stmt* raw = nullptr;
    int result = sqlite3_prepare_v2(db_, "PRAGMA quick_check(20)", -1, &raw, nullptr);
    Statement check(raw);
    problems.clear();
    while (result == SQLITE_OK || result == SQLITE_ROW) {
        result = check.step();
        if (result != SQLITE_ROW)
            break;
        // A sound file yields the single row "ok"; otherwise each row names a problem, at most 20
        // of them.
        const std::string_view line = check.textView(0);
        if (line != "ok")
            problems.append(problems.empty() ? "" : "; ").append(line);
    }
    sqlite3_progress_handler(db_, 0, nullptr, nullptr);
    setBusyTimeout(static_cast<int>(timeout.count()));
    // Giving way also ends the step with SQLITE_INTERRUPT, so the flag is tested first to tell it
    // from the time limit.
    if (limits.gaveWay)
        result = SQLITE_BUSY;
    else if (result == SQLITE_DONE)
        result = problems.empty() ? SQLITE_OK : SQLITE_CORRUPT;
    else if (result == SQLITE_CORRUPT)
        problems = errorText();
    return result;
}

// Quotes inside the name are doubled: a"b becomes "a""b".
std::string sqlName(std::string_view identifier) {
    std::string text = "\"";
    for (char c : identifier) {
        if (c == '"')
            text += '"';
        text += c;
    }
    return text + "\"";
}

} // namespace store
