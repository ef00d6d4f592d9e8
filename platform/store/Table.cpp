/*
 * Builds the SQL for one record file, runs it on a shared connection and turns SQLite's result
 * codes into Status values. Conditions and their bind values are gathered side by side, so the
 * n-th value belongs to the n-th question mark. Full reads select _id and _version ahead of the
 * layout's columns and go through load; partial reads go through stepFields. Each method resets
 * its statement before it returns, because the connection keeps statements for reuse and one left
 * in mid-read holds a lock. Updates carry the version that was read, which is how a change by
 * someone else is noticed. No transaction is begun or ended here: that is left to the caller.
 */
#include "platform/store/Table.h"

#include "platform/store/ColumnValues.h"
#include "platform/store/FileSchema.h"

#include <sqlite3.h>

namespace store {
namespace {

// One column of an order: its SQL, the direction it has in the key itself (a reversed read does
// not turn it), and the point's value in stored form.
struct OrderedColumn {
    std::string expression;
    bool descending;
    Value value;
};

// Rows on the requested side of a point in the order of `columns` (the point may give only leading columns).
// Runs of columns that go the same way are compared as one row value, which SQLite serves from the index.
std::string boundCondition(const std::vector<OrderedColumn>& columns, Bound bound,
                           std::vector<Value>& binds) {
    // Takes the leading run of columns with one direction; there must be at least one column. With
    // a and b ascending, c descending and a bound after the point, the result is ((a, b) > (?, ?)
    // OR ((a, b) = (?, ?) AND (c) < (?))), with the values of a, b, a, b, c bound in that order.
    std::size_t end = 1;
    while (end < columns.size() && columns[end].descending == columns[0].descending)
        ++end;
    std::string run = "(", marks = "(";
    for (std::size_t i = 0; i < end; ++i) {
        run += (i ? ", " : "") + columns[i].expression;
        marks += i ? ", ?" : "?";
    }
    run += ")";
    marks += ")";
    const bool forward = bound != Bound::Before;
    // Going backwards and a descending column each turn the comparison round, so both together
    // give ">" again: what comes before a point in a descending column is larger.
    const std::string strict = forward != columns[0].descending ? " > " : " < ";
    std::vector<Value> runValues;
    for (std::size_t i = 0; i < end; ++i)
        runValues.push_back(columns[i].value);
    if (end == columns.size()) {
        binds.insert(binds.end(), runValues.begin(), runValues.end());
        // Just the last run may include the point itself, and just for AtOrAfter; Before and After
        // leave it out.
        const std::string op = bound == Bound::AtOrAfter ? (columns[0].descending ? " <= " : " >= ") : strict;
        return run + op + marks;
    }
    // An earlier run is compared strictly even for AtOrAfter: rows equal in it fall to the second
    // half, where the remaining columns decide. The run's values are therefore bound twice.
    std::string sql = "(" + run + strict + marks;
    binds.insert(binds.end(), runValues.begin(), runValues.end());
    sql += " OR (" + run + " = " + marks + " AND ";
    binds.insert(binds.end(), runValues.begin(), runValues.end());
    // Each call uses up at least one column, so the recursion ends.
    const std::vector<OrderedColumn> rest(columns.begin() + static_cast<long>(end), columns.end());
    return sql + boundCondition(rest, bound, binds) + "))";
}

} // namespace

Table::Table(Connection& connection, const Layout& layout, std::string alias)
    : connection_(connection), layout_(layout), alias_(std::move(alias)) {
    // The four statements list the columns in the same order, which bindColumns and load rely on.
    // The INSERT names neither _id nor _version: SQLite gives the id, and insert() counts on the
    // table to start the version at 1.
    std::string selected = "SELECT _id, _version", inserted, marks, assigned;
    for (int column = 0; column < layout_.columnCount(); ++column) {
        // Pointers into the layout's own fields, so these must stay in place as long as the table
        // is used.
        columnFields_.push_back(&layout_.fieldOfColumn(column));
        const std::string name = sqlName(layout_.columnName(column));
        selected += ", " + name;
        inserted += (column ? ", " : "") + name;
        marks += column ? ", ?" : "?";
        assigned += name + " = ?, ";
    }
    selectColumns_ = selected + " FROM " + from();
    selectByIdSql_ = selectColumns_ + " WHERE _id = ?";
    insertSql_ = "INSERT INTO " + from() + " (" + inserted + ") VALUES (" + marks + ")";
    // Each assignment ends in a comma, so the version can follow directly. With three columns the
    // id is bind 4 and the version bind 5.
    updateSql_ =
        "UPDATE " + from() + " SET " + assigned + "_version = _version + 1 WHERE _id = ? AND _version = ?";
}

std::string Table::from() const {
    // The alias serves as SQLite's schema name, so files attached to one connection under
    // different aliases can each have a table called records.
    return sqlName(alias_) + ".records";
}

// A reversed read turns each part of the order. A key with a ascending and b descending that is
// not unique gives a ASC, b DESC, _id DESC, and reversed a DESC, b ASC, _id ASC.
std::string Table::orderBy(int key, bool reverse) const {
    const KeyInfo& info = layout_.keys()[key];
    std::string sql = " ORDER BY ";
    for (std::size_t i = 0; i < info.components.size(); ++i) {
        sql += (i ? ", " : "") + columnExpression(layout_, info, static_cast<int>(i));
        sql += info.components[i].descending != reverse ? " DESC" : " ASC";
    }
    // Records that share a key value need a fixed order among themselves, or a batch could not
    // resume between them. The id takes the direction of the last component; keyCondition must use
    // the same one.
    if (!info.unique)
        sql += std::string(", _id") + (info.components.back().descending != reverse ? " DESC" : " ASC");
    return sql;
}

std::string Table::orderOf(const FieldRead& request) const {
    if (request.key.empty())
        return request.reversed ? " ORDER BY _id DESC" : " ORDER BY _id ASC";
    return orderBy(layout_.findKey(request.key), request.reversed);
}

void Table::load(Statement& statement, Row& row) const {
    row.id = statement.integer(0);
    row.version = statement.integer(1);
    row.values.resize(static_cast<std::size_t>(layout_.columnCount()));
    // Result columns 0 and 1 are the id and the version, so layout column 0 is read from result
    // column 2.
    for (int column = 0; column < layout_.columnCount(); ++column)
        loadValue(*columnFields_[column], statement, column + 2, row.values[column]);
}

// `first` is the bind number of layout column 0, counted from 1 as SQLite does. The row must hold
// a value for each column of the layout.
void Table::bindColumns(Statement& statement, const Row& row, int first) const {
    for (int column = 0; column < layout_.columnCount(); ++column)
        bindStored(statement, first + column, *columnFields_[column], row.values[column]);
}

// The slot borrows a statement that the connection owns. After a failed prepare it stays null, so
// the next call tries again.
Statement* Table::prepared(Statement*& slot, const std::string& sql) {
    if (slot == nullptr)
        slot = connection_.prepare(sql);
    return slot;
}

std::vector<Value> Table::keyValues(int key, const Row& row) const {
    std::vector<Value> values;
    keyValues(key, row, values);
    return values;
}

void Table::keyValues(int key, const Row& row, std::vector<Value>& values) const {
    const std::vector<KeyComponent>& components = layout_.keys()[key].components;
    values.resize(components.size());
    // A component that is an array field contributes its first element.
    for (std::size_t i = 0; i < components.size(); ++i)
        values[i] = row.values[layout_.fields()[components[i].field].firstColumn];
}

Status Table::failure(int code) {
    // SQLITE_LOCKED is a conflict inside the process rather than with another one, but the caller
    // can treat both alike: wait or try again. Constraint errors from inserts and updates are
    // sorted out before they reach this method.
    if (code == SQLITE_BUSY || code == SQLITE_LOCKED)
        return Status::TransactionBusy;
    if (code == SQLITE_READONLY)
        return Status::ReadOnly;
    return Status::Failed;
}

Status Table::read(std::int64_t id, Row& row) {
    Statement* statement = prepared(selectById_, selectByIdSql_);
    if (statement == nullptr)
        return failure(connection_.errorCode());
    statement->bind(1, id);
    const int result = statement->step();
    // The values must be copied out before the reset, after which the statement no longer holds
    // them. The result code is kept in a variable for the same reason: it is still needed
    // afterwards.
    if (result == SQLITE_ROW)
        load(*statement, row);
    statement->reset();
    return result == SQLITE_ROW ? Status::Ok : result == SQLITE_DONE ? Status::NotFound : failure(result);
}

// Finds the first record in key order whose leading components equal `values`. There may be fewer
// values than components, but at least one, as the WHERE is already written. One value for a key
// on a and b gives WHERE a = ? ORDER BY a ASC, b ASC LIMIT 1.
Status Table::fetch(int key, const std::vector<Value>& values, Row& row) {
    const KeyInfo& info = layout_.keys()[key];
    std::string sql = selectColumns_ + " WHERE ";
    for (std::size_t i = 0; i < values.size(); ++i)
        sql += (i ? " AND " : "") + columnExpression(layout_, info, static_cast<int>(i)) + " = ?";
    Statement* statement = connection_.prepare(sql + orderBy(key, false) + " LIMIT 1");
    if (statement == nullptr)
        return failure(connection_.errorCode());
    for (std::size_t i = 0; i < values.size(); ++i)
        bindStored(*statement, static_cast<int>(i) + 1, layout_.fields()[info.components[i].field],
                   values[i]);
    const int result = statement->step();
    if (result == SQLITE_ROW)
        load(*statement, row);
    statement->reset();
    return result == SQLITE_ROW ? Status::Ok : result == SQLITE_DONE ? Status::NotFound : failure(result);
}

// The first `fixed` components must be equal, and the point bounds the rest. With one fixed
// component, a point of (5, 7) and a bound after it, a unique ascending key on a and b gives WHERE
// a = ? AND (b) > (?).
std::string Table::keyCondition(const KeyRead& request, std::vector<Value>& binds) const {
    const KeyInfo& info = layout_.keys()[request.key];
    std::string where;
    for (int i = 0; i < request.fixed; ++i) {
        where += (i ? " AND " : "") + columnExpression(layout_, info, i) + " = ?";
        binds.push_back(storedValue(layout_.fields()[info.components[i].field], request.fixedValues[i]));
    }
    if (!request.point.empty()) {
        std::vector<OrderedColumn> columns;
        // The point counts its values from the key's first component, the fixed ones included, so
        // these are skipped here: they are already compared for equality.
        for (std::size_t i = request.fixed; i < request.point.size(); ++i)
            columns.push_back({columnExpression(layout_, info, static_cast<int>(i)),
                               info.components[i].descending,
                               storedValue(layout_.fields()[info.components[i].field], request.point[i])});
        // Without the id, a read resumed after a record would skip the others with the same key
        // value. If records 3 and 4 both hold 5, the point (5, 3) still finds record 4. A unique
        // key has no such ties.
        if (request.pointHasId && !info.unique)
            columns.push_back({"_id", info.components.back().descending, request.pointId});
        if (!columns.empty())
            where += (where.empty() ? "" : " AND ") + boundCondition(columns, request.bound, binds);
    }
    return where.empty() ? where : " WHERE " + where;
}

Status Table::readBatch(const KeyRead& request, std::vector<Row>& rows, std::size_t& count) {
    count = 0;
    std::vector<Value> binds;
    // For Before the order is turned round, so the rows nearest the point come first and the limit
    // cuts off those farthest away.
    const std::string sql = selectColumns_ + keyCondition(request, binds) +
                            orderBy(request.key, request.bound == Bound::Before) + " LIMIT ?";
    return runBatch(sql, binds, request.limit, rows, count);
}

// Uses the condition that the batch reads would use, without their limit, so the count covers the
// whole remainder on that side of the point.
Status Table::countRows(const KeyRead& request, std::int64_t& count) {
    count = 0;
    std::vector<Value> binds;
    std::string where;
    if (request.key != kRecordOrder) {
        where = keyCondition(request, binds);
    } else if (request.pointHasId) {
        where = request.bound == Bound::Before ? " WHERE _id < ?" : " WHERE _id > ?";
        binds.push_back(request.pointId);
    }
    Statement* statement = connection_.prepare("SELECT count(*) FROM " + from() + where);
    if (statement == nullptr)
        return failure(connection_.errorCode());
    int index = 1;
    for (const Value& value : binds)
        statement->bind(index++, value);
    const int result = statement->step();
    if (result == SQLITE_ROW)
        count = statement->integer(0);
    statement->reset();
    // count(*) gives one row even when nothing matches, so ending without a row is an error here.
    return result == SQLITE_ROW ? Status::Ok : failure(result);
}

Status Table::readBatchInRecordOrder(const KeyRead& request, std::vector<Row>& rows, std::size_t& count) {
    count = 0;
    const bool backwards = request.bound == Bound::Before;
    std::vector<Value> binds;
    std::string where;
    // The id is unique, so it alone marks where to resume; without one, reading starts at the end
    // of the table that the direction gives.
    if (request.pointHasId) {
        where = backwards ? " WHERE _id < ?" : " WHERE _id > ?";
        binds.push_back(request.pointId);
    }
    return runBatch(selectColumns_ + where + (backwards ? " ORDER BY _id DESC" : " ORDER BY _id ASC") +
                        " LIMIT ?",
                    binds, request.limit, rows, count);
}

Status Table::readFields(const FieldRead& request, Row& row, const std::function<void(const Row&)>& take) {
    // The wrapper answers true for each row, so this read goes on to the end unless SQLite reports
    // an error or `take` throws.
    return stepFields(request, from(), {}, orderOf(request), row, [&take](const Row& read) {
        take(read);
        return true;
    });
}

// Both ends of the range are included. The request's key and direction are not used: rows come in
// ascending id order.
Status Table::readFieldsInRange(const FieldRead& request, std::int64_t first, std::int64_t last, Row& row,
                                const std::function<bool(const Row&)>& take) {
    // Straight from the table in position order: an index that serves a condition would make every row a
    // seek into the table, which costs more than reading the rows the condition leaves out.
    return stepFields(request, from() + " NOT INDEXED", IdRange{first, last}, " ORDER BY _id ASC", row, take);
}

// Shared by the two field reads. Selects the requested fields' columns, then hands the same row to
// `take` again and again, so `take` must copy what it wants to keep. Columns that were not
// requested keep whatever the row held before.
Status Table::stepFields(const FieldRead& request, const std::string& source, std::optional<IdRange> range,
                         const std::string& order, Row& row, const std::function<bool(const Row&)>& take) {
    std::vector<int> columns;
    std::string sql = "SELECT _id";
    for (const std::string& name : request.fields) {
        const FieldInfo& field = layout_.fields()[layout_.findField(name)];
        // An array field takes up consecutive columns: one that starts at column 4 with three
        // elements adds 4, 5 and 6. `columns` remembers which layout column each result column
        // belongs to.
        for (int column = field.firstColumn; column < field.firstColumn + field.arraySize; ++column) {
            columns.push_back(column);
            sql += ", " + sqlName(layout_.columnName(column));
        }
    }
    sql += " FROM " + source + (range ? " WHERE _id BETWEEN ? AND ?" : "");
    std::vector<const FieldInfo*> compared;
    for (const FieldCondition& condition : request.conditions) {
        compared.push_back(&layout_.fields()[layout_.findField(condition.field)]);
        // The range, if there is one, has already written the WHERE. A condition on an array field
        // compares its first element.
        sql += (compared.size() == 1 && !range ? " WHERE " : " AND ") +
               sqlName(layout_.columnName(compared.back()->firstColumn)) +
               (condition.compare == Comparison::Equal ? " = ?" : " <> ?");
    }
    Statement* statement = connection_.prepare(sql + order);
    if (statement == nullptr)
        return failure(connection_.errorCode());
    // Binds are numbered in the order they stand in the SQL: the range's two ends first, then the
    // conditions.
    int bound = 0;
    if (range) {
        statement->bind(++bound, range->first);
        statement->bind(++bound, range->last);
    }
    for (std::size_t i = 0; i < compared.size(); ++i)
        bindStored(*statement, ++bound, *compared[i], request.conditions[i].value);
    // The version is not read, so 0 stands in its place and the row is no basis for update().
    row.version = 0;
    row.values.resize(static_cast<std::size_t>(layout_.columnCount()));
    // However the read ends, a throwing `take` too: a statement left in the middle keeps the file's read
    // lock, and every writer, an alarm's own included, would wait on it.
    const struct ResetWhenDone {
        Statement& statement;
        ~ResetWhenDone() { statement.reset(); }
    } resetWhenDone{*statement};
    int result;
    while ((result = statement->step()) == SQLITE_ROW) {
        row.id = statement->integer(0);
        for (std::size_t i = 0; i < columns.size(); ++i)
            loadValue(*columnFields_[columns[i]], *statement, static_cast<int>(i) + 1,
                      row.values[columns[i]]);
        if (!take(row))
            return Status::Cancelled;
    }
    return result == SQLITE_DONE ? Status::Ok : failure(result);
}

// Uses the request's key and direction; its fields and conditions play no part. If the read breaks
// off, the positions found so far stay in the list.
Status Table::readPositions(const FieldRead& request, std::vector<std::int64_t>& positions) {
    Statement* statement = connection_.prepare("SELECT _id FROM " + from() + orderOf(request));
    if (statement == nullptr)
        return failure(connection_.errorCode());
    positions.clear();
    int result;
    while ((result = statement->step()) == SQLITE_ROW)
        positions.push_back(statement->integer(0));
    statement->reset();
    return result == SQLITE_DONE ? Status::Ok : failure(result);
}

Status Table::positionSpan(std::int64_t& first, std::int64_t& last) {
    // Each on its own: SQLite reads only one end of the table for a lone min() or max(), every row for both.
    Statement* statement = connection_.prepare("SELECT (SELECT min(_id) FROM " + from() +
                                               "), (SELECT max(_id) FROM " + from() + ")");
    if (statement == nullptr)
        return failure(connection_.errorCode());
    const int result = statement->step();
    // The outer SELECT gives one row even for an empty table, with NULL at both ends, so an empty
    // table is Ok and not NotFound.
    if (result == SQLITE_ROW) {
        first = statement->integer(0);
        last = statement->integer(1);
    }
    statement->reset();
    return result == SQLITE_ROW ? Status::Ok : failure(result);
}

Status Table::runBatch(const std::string& sql, const std::vector<Value>& binds, int limit,
                       std::vector<Row>& rows, std::size_t& count) {
    Statement* statement = connection_.prepare(sql);
    if (statement == nullptr)
        return failure(connection_.errorCode());
    int index = 1;
    for (const Value& value : binds)
        statement->bind(index++, value);
    // The limit is the last question mark in both batch queries, so it takes the index after the
    // conditions' values.
    statement->bind(index, std::int64_t{limit});
    int result;
    while ((result = statement->step()) == SQLITE_ROW) {
        // Rows from an earlier batch are overwritten rather than built anew. If `rows` holds ten
        // and three are read, its size stays ten and `count` says three; what lies beyond is old.
        // The caller sets `count` to 0 first.
        if (count == rows.size())
            rows.emplace_back();
        load(*statement, rows[count++]);
    }
    statement->reset();
    return result == SQLITE_DONE ? Status::Ok : failure(result);
}

Status Table::nextNumber(int key, std::int64_t& number) {
    // The number after the highest the key ever gave, kept in the file beside the records: the highest record
    // alone would give a deleted record's number, which its log entries still carry, to the next one. A file
    // written before the mark was kept starts it from the highest number it holds.
    const KeyInfo& info = layout_.keys()[key];
    // The mark is read and raised by separate statements, so only a transaction around the call
    // keeps another connection from drawing the same number in between.
    const std::string marks = sqlName(alias_) + "." + kNumberMarks;
    if (const int result = connection_.exec("CREATE TABLE IF NOT EXISTS " + marks +
                                            " (key TEXT PRIMARY KEY, highest INTEGER NOT NULL)");
        result != SQLITE_OK)
        return failure(result);
    const std::string numbered = sqlName(layout_.fields()[info.components[0].field].shortName());
    // SQLite's max of two values is NULL if either is, hence a 0 for a missing mark or an empty
    // table. A mark of 12 with a highest record of 9 gives 13; no mark and no records give 1.
    Statement* read = connection_.prepare("SELECT max(coalesce((SELECT highest FROM " + marks +
                                          " WHERE key = ?), 0), coalesce((SELECT max(" + numbered +
                                          ") FROM " + from() + "), 0))");
    if (read == nullptr)
        return failure(connection_.errorCode());
    read->bind(1, info.name);
    int result = read->step();
    if (result == SQLITE_ROW)
        number = read->integer(0) + 1;
    read->reset();
    if (result != SQLITE_ROW)
        return failure(result);
    // The mark moves up when the number is drawn, whether or not a record is then inserted with
    // it. Each key has its own mark, stored under the key's name.
    Statement* mark = connection_.prepare("INSERT INTO " + marks +
                                          " (key, highest) VALUES (?, ?) ON CONFLICT (key) DO UPDATE SET "
                                          "highest = excluded.highest");
    if (mark == nullptr)
        return failure(connection_.errorCode());
    mark->bind(1, info.name);
    mark->bind(2, number);
    result = mark->step();
    mark->reset();
    return result == SQLITE_DONE ? Status::Ok : failure(result);
}

// SQLite's result code does not say which key clashed, so each unique key is looked up in turn and
// the first match is returned as its index. The answer is -1 when none matches, and callers report
// DuplicateKey even then.
int Table::findClash(const Row& row) const {
    for (std::size_t key = 0; key < layout_.keys().size(); ++key) {
        const KeyInfo& info = layout_.keys()[key];
        if (!info.unique)
            continue;
        // Leaves out the record's own stored row, which would match itself when an update keeps
        // its key. The id is bind 1, so the key values start at 2.
        std::string sql = "SELECT 1 FROM " + from() + " WHERE _id <> ?";
        for (std::size_t i = 0; i < info.components.size(); ++i)
            sql += " AND " + columnExpression(layout_, info, static_cast<int>(i)) + " = ?";
        Statement* statement = connection_.prepare(sql);
        if (statement == nullptr)
            continue;
        statement->bind(1, row.id);
        const std::vector<Value> values = keyValues(static_cast<int>(key), row);
        for (std::size_t i = 0; i < values.size(); ++i)
            bindStored(*statement, static_cast<int>(i) + 2, layout_.fields()[info.components[i].field],
                       values[i]);
        const bool clash = statement->step() == SQLITE_ROW;
        statement->reset();
        if (clash)
            return static_cast<int>(key);
    }
    return -1;
}

Status Table::insert(Row& row, int& clashingKey) {
    Statement* statement = prepared(insert_, insertSql_);
    if (statement == nullptr)
        return failure(connection_.errorCode());
    bindColumns(*statement, row, 1);
    const int result = statement->step();
    statement->reset();
    if (result == SQLITE_DONE) {
        // Must be read before anything else is inserted on this connection. A failed insert leaves
        // the row's id and version as they were.
        row.id = connection_.lastInsertId();
        row.version = 1;
        return Status::Ok;
    }
    if (result == SQLITE_CONSTRAINT) {
        clashingKey = findClash(row);
        return Status::DuplicateKey;
    }
    return failure(result);
}

Status Table::update(Row& row, int& clashingKey) {
    Statement* statement = prepared(update_, updateSql_);
    if (statement == nullptr)
        return failure(connection_.errorCode());
    bindColumns(*statement, row, 1);
    return finishUpdate(*statement, layout_.columnCount() + 1, row, clashingKey);
}

// Writes just the given columns. Columns 2 and 5 take binds 1 and 2, the id 3 and the version 4;
// an empty list merely raises the version. The row must still hold its full key values, because
// findClash compares whole keys.
Status Table::updateColumns(Row& row, const std::vector<int>& columns, int& clashingKey) {
    std::string sql = "UPDATE " + from() + " SET ";
    for (const int column : columns)
        sql += sqlName(layout_.columnName(column)) + " = ?, ";
    sql += "_version = _version + 1 WHERE _id = ? AND _version = ?";
    Statement* statement = connection_.prepare(sql);
    if (statement == nullptr)
        return failure(connection_.errorCode());
    for (std::size_t i = 0; i < columns.size(); ++i)
        bindStored(*statement, static_cast<int>(i) + 1, *columnFields_[columns[i]], row.values[columns[i]]);
    return finishUpdate(*statement, static_cast<int>(columns.size()) + 1, row, clashingKey);
}

// The last step of both updates: `idBind` is the number after the last column's, and the version
// follows it.
Status Table::finishUpdate(Statement& statement, int idBind, Row& row, int& clashingKey) {
    statement.bind(idBind, row.id);
    statement.bind(idBind + 1, row.version);
    const int result = statement.step();
    statement.reset();
    if (result == SQLITE_CONSTRAINT) {
        clashingKey = findClash(row);
        return Status::DuplicateKey;
    }
    if (result != SQLITE_DONE)
        return failure(result);
    // No row matched both id and version: the record was changed or deleted since it was read. If
    // it was read at version 4 and another writer made it 5, nothing is written.
    if (connection_.changes() == 0)
        return Status::ChangedByOther;
    // Keeps the row in step with the file, so the same row can be updated again without a new
    // read.
    ++row.version;
    return Status::Ok;
}

// Goes by the id alone: unlike an update, it does not ask whether the record was changed since it
// was read.
Status Table::remove(const Row& row) {
    Statement* statement = connection_.prepare("DELETE FROM " + from() + " WHERE _id = ?");
    if (statement == nullptr)
        return failure(connection_.errorCode());
    statement->bind(1, row.id);
    const int result = statement->step();
    statement->reset();
    if (result != SQLITE_DONE)
        return failure(result);
    return connection_.changes() == 0 ? Status::NotFound : Status::Ok;
}

namespace {

// With no fields the condition is empty, so removeWhere deletes the whole table's records and
// selectWhere reads them all.
std::string whereFields(const Layout& layout, const std::vector<int>& fields) {
    std::string sql;
    for (std::size_t i = 0; i < fields.size(); ++i)
        sql += (i ? " AND " : " WHERE ") + sqlName(layout.fields()[fields[i]].shortName()) + " = ?";
    return sql;
}

} // namespace

// `values` runs parallel to `fields`. Finding nothing to delete is Ok here, where remove() answers
// NotFound.
Status Table::removeWhere(const std::vector<int>& fields, const std::vector<Value>& values) {
    Statement* statement = connection_.prepare("DELETE FROM " + from() + whereFields(layout_, fields));
    if (statement == nullptr)
        return failure(connection_.errorCode());
    for (std::size_t i = 0; i < fields.size(); ++i)
        bindStored(*statement, static_cast<int>(i) + 1, layout_.fields()[fields[i]], values[i]);
    const int result = statement->step();
    statement->reset();
    return result == SQLITE_DONE ? Status::Ok : failure(result);
}

Status Table::selectWhere(const std::vector<int>& fields, const std::vector<Value>& values,
                          std::vector<Row>& rows) {
    Statement* statement = connection_.prepare(selectColumns_ + whereFields(layout_, fields));
    if (statement == nullptr)
        return failure(connection_.errorCode());
    for (std::size_t i = 0; i < fields.size(); ++i)
        bindStored(*statement, static_cast<int>(i) + 1, layout_.fields()[fields[i]], values[i]);
    int result;
    // Adds to what `rows` already holds, in no promised order. After an error the rows read up to
    // then remain.
    while ((result = statement->step()) == SQLITE_ROW)
        load(*statement, rows.emplace_back());
    statement->reset();
    return result == SQLITE_DONE ? Status::Ok : failure(result);
}

} // namespace store
