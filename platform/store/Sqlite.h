// Thin RAII wrappers over one SQLite connection and its prepared statements.
#pragma once

#include "platform/store/Row.h"

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

struct sqlite3;
struct sqlite3_stmt;

namespace store {

class Statement {
public:
    explicit Statement(sqlite3_stmt* statement) : statement_(statement) {}
    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    void bind(int index, const Value& value);
    // As bind, without copying a text: `value` must stay alive and unchanged until the statement is reset.
    void bindKept(int index, const Value& value);
    // SQLITE_ROW, SQLITE_DONE or an error code.
    int step();
    void reset();
    bool isNull(int column) const;
    std::int64_t integer(int column) const;
    double real(int column) const;
    std::string text(int column) const;
    // The column's text as the statement holds it: valid until the next step or reset.
    std::string_view textView(int column) const;

private:
    sqlite3_stmt* statement_;
};

class Connection {
public:
    // Flags as for sqlite3_open_v2; the result code is kept in `openResult()`.
    Connection(const std::filesystem::path& path, int flags);
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    int openResult() const { return openResult_; }
    bool isReadOnly() const;
    std::string errorText() const;
    int errorCode() const;
    int changes() const;
    // How long a statement waits for another writer before it answers SQLITE_BUSY.
    void setBusyTimeout(int milliseconds);
    int busyTimeout() const { return static_cast<int>(busyTimeout_.count()); }
    // Inside a transaction begun on this connection and not yet ended.
    bool inTransaction() const;
    std::int64_t lastInsertId() const;
    // A number that changes whenever another connection commits a change to the file; SQLITE_OK or the
    // code that kept it from being read.
    int dataVersion(std::int64_t& version);

    // Runs statements that take no values; returns the SQLite result code.
    int exec(const std::string& sql);
    // A prepared statement kept for the connection's life, reset and ready to bind; nullptr on error.
    Statement* prepare(const std::string& sql);

    // SQLite's quick check of the whole file, given up after `limitMilliseconds`: SQLITE_OK when the file is
    // sound, SQLITE_CORRUPT with `problems` saying what is wrong, SQLITE_INTERRUPT when time ran out, or the
    // code that kept the check from running (SQLITE_BUSY at once while another writer holds the file).
    // A check that gives way stops as soon as a connection of this process waits for a file, and says
    // SQLITE_BUSY: a check beside the running program never holds up its writes.
    int quickCheck(int limitMilliseconds, std::string& problems, bool givesWay = false);

private:
    static int waitWhileBusy(void* self, int attempt);

    sqlite3* db_ = nullptr;
    int openResult_ = 0;
    std::chrono::milliseconds busyTimeout_{0};
    std::chrono::steady_clock::time_point busySince_;
    std::unordered_map<std::string, std::unique_ptr<Statement>> statements_;
};

// Double-quoted SQL identifier. Identifiers come from the layouts, never from user input.
std::string sqlName(std::string_view identifier);

inline constexpr int kBusyTimeoutMilliseconds = 2000;
inline constexpr const char* kBlindCollation = "BLIND";

} // namespace store
