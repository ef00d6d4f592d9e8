/*
 * Inspects, creates, upgrades and re-indexes the SQLite tables of one keyed file, with the SQL
 * built from a Layout. inspectSchema decides which state a file is in; createSchema and
 * upgradeSchema first take the write lock and then ask it again, since the state may have changed
 * before the lock was granted. Changes are gathered as an ordered list of statements for
 * runAndCommit, so they land whole or not at all. The text from indexSql serves both to build an
 * index and to judge later whether the stored one still fits.
 */
#include "platform/store/FileSchema.h"

#include <sqlite3.h>
#include <strings.h>

namespace store {
namespace {

constexpr const char* kMetaTable = "belltide_meta";

// No column can be null. The defaults let upgradeSchema insert old rows without naming the new
// columns, which then hold '' or 0.
std::string columnDefinition(const Layout& layout, int column) {
    const FieldInfo& field = layout.fieldOfColumn(column);
    std::string type = field.isText()   ? "TEXT NOT NULL DEFAULT ''"
                       : field.isReal() ? "REAL NOT NULL DEFAULT 0"
                                        : "INTEGER NOT NULL DEFAULT 0";
    return sqlName(layout.columnName(column)) + " " + type;
}

// The table name is a parameter because an upgrade fills a second table beside the old one. An
// INTEGER PRIMARY KEY is SQLite's own row id, so an insert that leaves _id out is given one.
std::string createTableSql(const Layout& layout, const std::string& table) {
    std::string sql =
        "CREATE TABLE " + table + " (_id INTEGER PRIMARY KEY, _version INTEGER NOT NULL DEFAULT 1";
    for (int column = 0; column < layout.columnCount(); ++column)
        sql += ", " + columnDefinition(layout, column);
    return sql + ")";
}

std::vector<std::string> createIndexStatements(const Layout& layout) {
    std::vector<std::string> statements;
    for (const KeyInfo& key : layout.keys())
        statements.push_back(indexSql(layout, key));
    return statements;
}

std::string metaInsert(const Layout& layout) {
    // The layout's own constants, never user text, but quote them all the same.
    auto literal = [](const std::string& text) {
        std::string out = "'";
        for (char c : text) {
            // A quote is doubled so that it does not end the literal early: Driver's log becomes
            // 'Driver''s log'.
            if (c == '\'')
                out += '\'';
            out += c;
        }
        return out + "'";
    };
    return std::string("INSERT INTO ") + kMetaTable + " (label, version, layout) VALUES (" +
           literal(layout.label()) + ", " + std::to_string(layout.structureVersion()) + ", " +
           literal(layout.signature()) + ")";
}

// Ends the open transaction: committed when every statement succeeds, rolled back otherwise.
int runAndCommit(Connection& connection, const std::vector<std::string>& statements) {
    for (const std::string& sql : statements) {
        // The failing statement's code is what the caller gets; the ROLLBACK's own result is not
        // looked at.
        if (const int result = connection.exec(sql); result != SQLITE_OK) {
            connection.exec("ROLLBACK");
            return result;
        }
    }
    const int result = connection.exec("COMMIT");
    // SQLite can refuse a COMMIT, for instance with SQLITE_BUSY, and leave the transaction open.
    // Without the ROLLBACK the next BEGIN on this connection would fail.
    if (result != SQLITE_OK)
        connection.exec("ROLLBACK");
    return result;
}

} // namespace

// The plain short name is enough here, without an element number, because Layout::addKey asserts
// that key fields are not arrays. Only String and CString components get the collation; a memo,
// date or time in the same key compares as stored.
std::string columnExpression(const Layout& layout, const KeyInfo& key, int component) {
    const FieldInfo& field = layout.fields()[key.components[component].field];
    std::string expression = sqlName(field.shortName());
    if (key.caseBlind && (field.kind == FieldKind::String || field.kind == FieldKind::CString))
        expression += std::string(" COLLATE ") + kBlindCollation;
    return expression;
}

// A non-unique key on City ascending and Amount descending ends in "City ASC, Amount DESC, _id
// DESC". SQLite keeps this text in sqlite_master and invalidKeys compares it character by
// character, so even a changed space here makes existing indexes count as invalid and be rebuilt.
std::string indexSql(const Layout& layout, const KeyInfo& key) {
    std::string sql = std::string("CREATE ") + (key.unique ? "UNIQUE " : "") + "INDEX " + sqlName(key.name) +
                      " ON records (";
    for (std::size_t i = 0; i < key.components.size(); ++i) {
        sql += (i ? ", " : "") + columnExpression(layout, key, static_cast<int>(i));
        sql += key.components[i].descending ? " DESC" : " ASC";
    }
    // Duplicates are told apart by the row id, running the way the key's last component runs.
    if (!key.unique)
        sql += std::string(", _id") + (key.components.back().descending ? " DESC" : " ASC");
    return sql + ")";
}

// SQLite does not nest BEGIN, so the connection must not be in a transaction already. When BEGIN
// fails nothing was started and there is nothing to roll back.
int inImmediateTransaction(Connection& connection, const std::vector<std::string>& statements) {
    const int result = connection.exec("BEGIN IMMEDIATE");
    return result == SQLITE_OK ? runAndCommit(connection, statements) : result;
}

SchemaState inspectSchema(Connection& connection, const Layout& layout, std::string& errorText) {
    // Statements are reset before returning: one left stepping would hold the file against writers.
    Statement* tables = connection.prepare("SELECT count(*) FROM sqlite_master");
    const int listed = tables == nullptr ? connection.errorCode() : tables->step();
    // A count yields a row even for an empty database, so anything but SQLITE_ROW is an error.
    // SQLITE_NOTADB means the file could be read but is no SQLite database, hence another layout
    // rather than an unreadable file.
    if (listed != SQLITE_ROW) {
        errorText = connection.errorText();
        if (tables != nullptr)
            tables->reset();
        return listed == SQLITE_NOTADB ? SchemaState::OtherLayout : SchemaState::Unreadable;
    }
    const bool empty = tables->integer(0) == 0;
    tables->reset();
    if (empty)
        return SchemaState::Missing;
    Statement* meta = connection.prepare(std::string("SELECT label, version, layout FROM ") + kMetaTable);
    // A missing table (an error on preparing) or an empty one: some other database. Anything else is a read
    // that failed, which says nothing about what the file holds.
    const int read = meta == nullptr ? connection.errorCode() : meta->step();
    if (read != SQLITE_ROW) {
        const bool foreign = read == SQLITE_DONE || (meta == nullptr && read == SQLITE_ERROR);
        errorText = foreign ? "not a data file of this program" : connection.errorText();
        if (meta != nullptr)
            meta->reset();
        return foreign ? SchemaState::OtherLayout : SchemaState::Unreadable;
    }
    // The values are taken into locals before the reset, which ends the row they come from.
    const std::string label = meta->text(0);
    const int version = static_cast<int>(meta->integer(1));
    const std::string signature = meta->text(2);
    meta->reset();
    // The signature alone decides, before label and version are looked at. It covers fields but
    // not keys, so a file whose keys differ is still Current and is left to invalidKeys.
    if (signature == layout.signature())
        return SchemaState::Current;
    // With a layout at version 5, a file of the same label at version 3 can be upgraded. One at
    // version 5 or 6 with a different signature falls through to OtherLayout.
    if (strcasecmp(label.c_str(), layout.label().c_str()) == 0 && version < layout.structureVersion())
        return SchemaState::Upgradable;
    errorText = "the file holds the records of " + label + " version " + std::to_string(version) +
                ", not of " + layout.label() + " version " + std::to_string(layout.structureVersion());
    return SchemaState::OtherLayout;
}

int createSchema(Connection& connection, const Layout& layout) {
    // Two threads may create the same new file at once; the second finds the work done.
    int result = connection.exec("BEGIN IMMEDIATE");
    if (result != SQLITE_OK)
        return result;
    std::string ignored;
    // Nothing has been written at this point, so the COMMIT only gives the lock back.
    if (inspectSchema(connection, layout, ignored) != SchemaState::Missing)
        return connection.exec("COMMIT");
    std::vector<std::string> statements{std::string("CREATE TABLE ") + kMetaTable +
                                            " (label TEXT NOT NULL, version INTEGER NOT NULL, layout TEXT "
                                            "NOT NULL)",
                                        metaInsert(layout), createTableSql(layout, "records")};
    for (const std::string& index : createIndexStatements(layout))
        statements.push_back(index);
    return runAndCommit(connection, statements);
}

int upgradeSchema(Connection& connection, const Layout& layout) {
    int result = connection.exec("BEGIN IMMEDIATE");
    if (result != SQLITE_OK)
        return result;
    std::string ignored;
    // Another opener may have upgraded the file while this one waited for the lock. The second
    // look, after the lock is released, turns that case into success; any other state is a
    // mismatch.
    if (inspectSchema(connection, layout, ignored) != SchemaState::Upgradable) {
        connection.exec("ROLLBACK");
        return inspectSchema(connection, layout, ignored) == SchemaState::Current ? SQLITE_OK
                                                                                  : SQLITE_MISMATCH;
    }
    std::vector<std::string> oldColumns;
    if (Statement* info = connection.prepare("PRAGMA table_info(records)")) {
        // In a table_info row, value 0 is the column's number and value 1 its name.
        while (info->step() == SQLITE_ROW)
            oldColumns.push_back(info->text(1));
        info->reset();
    }
    // The same list names the target and the source columns, so values cannot shift between them.
    // If an array grows from 2 to 3 elements, Phone_1 and Phone_2 are carried over and Phone_3
    // gets its default; a column gone from the layout is left behind.
    std::string common = "_id, _version";
    for (int column = 0; column < layout.columnCount(); ++column) {
        const std::string name = layout.columnName(column);
        for (const std::string& old : oldColumns)
            if (strcasecmp(old.c_str(), name.c_str()) == 0)
                common += ", " + sqlName(name);
    }
    // The order matters: the old table has to go before its name can be reused, and its indexes go
    // with it, freeing their names. The old meta row is deleted because inspectSchema reads just
    // the first one.
    std::vector<std::string> statements{createTableSql(layout, "records_upgraded"),
                                        "INSERT INTO records_upgraded (" + common + ") SELECT " + common +
                                            " FROM records",
                                        "DROP TABLE records",
                                        "ALTER TABLE records_upgraded RENAME TO records",
                                        std::string("DELETE FROM ") + kMetaTable,
                                        metaInsert(layout)};
    // Indexes come last, on the renamed table, so that their stored text says "records". If
    // carried rows break a unique key, its CREATE INDEX fails and the whole upgrade is undone.
    for (const std::string& index : createIndexStatements(layout))
        statements.push_back(index);
    return runAndCommit(connection, statements);
}

// Gives positions in layout.keys(), the form rebuildKeys takes. On an error the list may be
// incomplete and should not be used.
int invalidKeys(Connection& connection, const Layout& layout, std::vector<int>& invalid) {
    invalid.clear();
    for (std::size_t i = 0; i < layout.keys().size(); ++i) {
        const KeyInfo& key = layout.keys()[i];
        Statement* statement =
            connection.prepare("SELECT sql FROM sqlite_master WHERE type = 'index' AND name = ?");
        if (statement == nullptr)
            return connection.errorCode();
        statement->bind(1, key.name);
        const int result = statement->step();
        const bool valid = result == SQLITE_ROW && statement->text(0) == indexSql(layout, key);
        statement->reset();
        // SQLITE_DONE means there is no such index, which makes the key invalid; other codes mean
        // the question was not answered.
        if (result != SQLITE_ROW && result != SQLITE_DONE)
            return result;
        if (!valid)
            invalid.push_back(static_cast<int>(i));
    }
    return SQLITE_OK;
}

int rebuildKeys(Connection& connection, const Layout& layout, const std::vector<int>& keys) {
    std::vector<std::string> statements;
    // An invalid key is either missing or built differently, hence IF EXISTS. Should one index
    // fail to build, the rollback also brings back those dropped before it.
    for (int index : keys) {
        const KeyInfo& key = layout.keys()[index];
        statements.push_back("DROP INDEX IF EXISTS " + sqlName(key.name));
        statements.push_back(indexSql(layout, key));
    }
    return inImmediateTransaction(connection, statements);
}

} // namespace store
