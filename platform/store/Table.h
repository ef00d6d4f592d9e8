// The records of one keyed file on one connection: reads and writes of rows, by id and by key. The file
// may be the connection's main database or one attached to it under an alias.
#pragma once

#include "platform/store/FieldRead.h"
#include "platform/store/Layout.h"
#include "platform/store/Row.h"
#include "platform/store/Sqlite.h"
#include "platform/store/Status.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace store {

// Which rows a key-order read returns, relative to a point in the key order.
enum class Bound { AtOrAfter, After, Before };

// The key number of a read in the file's own record order (the order records were added), no key needed.
inline constexpr int kRecordOrder = -1;

struct KeyRead {
    int key = 0; // or kRecordOrder
    // Range: the first `fixed` components must equal these values.
    int fixed = 0;
    std::vector<Value> fixedValues;
    // The point: leading key components and, after a row was read, that row's id. Empty = either end.
    std::vector<Value> point;
    std::int64_t pointId = 0;
    bool pointHasId = false;
    Bound bound = Bound::AtOrAfter;
    int limit = 1;
};

class Table {
public:
    Table(Connection& connection, const Layout& layout, std::string alias = "main");

    const Layout& layout() const { return layout_; }
    const std::string& alias() const { return alias_; }

    Status read(std::int64_t id, Row& row);
    // The first row in key order whose leading components equal `values`.
    Status fetch(int key, const std::vector<Value>& values, Row& row);
    // Reads up to `request.limit` rows into the front of `rows`, reusing the rows already there (and their
    // text buffers) so that a long scan allocates nothing once it runs; `count` is how many were read.
    Status readBatch(const KeyRead& request, std::vector<Row>& rows, std::size_t& count);
    Status readBatchInRecordOrder(const KeyRead& request, std::vector<Row>& rows, std::size_t& count);
    // How many rows readBatch() (or readBatchInRecordOrder()) would give for the request without a limit.
    Status countRows(const KeyRead& request, std::int64_t& count);
    // Every row that meets the request's conditions, in its order, in one statement: `take` sees each in
    // `row`, with the columns of the fields asked for loaded (the others keep what they held) and no version.
    // Every key and field the request names must be the layout's.
    Status readFields(const FieldRead& request, Row& row, const std::function<void(const Row&)>& take);
    // readFields() of only the rows whose positions lie in [first, last], in position order; stops with
    // Cancelled as soon as `take` answers false.
    Status readFieldsInRange(const FieldRead& request, std::int64_t first, std::int64_t last, Row& row,
                             const std::function<bool(const Row&)>& take);
    // The position of every row in the request's order, whatever its conditions.
    Status readPositions(const FieldRead& request, std::vector<std::int64_t>& positions);
    // The lowest and highest positions (both 0 when there are no rows).
    Status positionSpan(std::int64_t& first, std::int64_t& last);
    // The number the key's numbered first component takes next, marked as given (in the caller's write
    // transaction, so a failed insert gives it back).
    Status nextNumber(int key, std::int64_t& number);
    // Sets the row's id and version. DuplicateKey leaves `clashingKey` naming the key that clashed.
    Status insert(Row& row, int& clashingKey);
    // Refused with ChangedByOther unless the row still has the version it was read with.
    Status update(Row& row, int& clashingKey);
    // update() of only the given columns.
    Status updateColumns(Row& row, const std::vector<int>& columns, int& clashingKey);
    Status remove(const Row& row);
    // Deletes every row whose fields equal the values (the children of a deleted parent).
    Status removeWhere(const std::vector<int>& fields, const std::vector<Value>& values);
    // Rows whose fields equal the values, for cascades over more than one level.
    Status selectWhere(const std::vector<int>& fields, const std::vector<Value>& values,
                       std::vector<Row>& rows);

    // Key values of a row in the order of the key's components.
    std::vector<Value> keyValues(int key, const Row& row) const;
    void keyValues(int key, const Row& row, std::vector<Value>& values) const;

private:
    std::string from() const;
    // The WHERE of a key-order read: its range and its side of the point; empty when it has neither.
    std::string keyCondition(const KeyRead& request, std::vector<Value>& binds) const;
    std::string orderBy(int key, bool reverse) const;
    // The ORDER BY of a field read: its key's, or the order records were added in.
    std::string orderOf(const FieldRead& request) const;
    struct IdRange {
        std::int64_t first;
        std::int64_t last;
    };
    // The field read from `source`, within `range` when there is one, in `order`.
    Status stepFields(const FieldRead& request, const std::string& source, std::optional<IdRange> range,
                      const std::string& order, Row& row, const std::function<bool(const Row&)>& take);
    // Overwrites `row` in place.
    void load(Statement& statement, Row& row) const;
    // The statement for `sql`, kept in `slot` after the first call: the texts that name every column are
    // long, and finding them among the connection's statements on each write cost more than the write's
    // binds.
    Statement* prepared(Statement*& slot, const std::string& sql);
    void bindColumns(Statement& statement, const Row& row, int first) const;
    int findClash(const Row& row) const;
    // Runs an update whose columns are bound, with the row's id and version bound from `idBind` on.
    Status finishUpdate(Statement& statement, int idBind, Row& row, int& clashingKey);
    Status failure(int code);
    Status runBatch(const std::string& sql, const std::vector<Value>& binds, int limit,
                    std::vector<Row>& rows, std::size_t& count);

    Connection& connection_;
    const Layout& layout_;
    std::string alias_;
    // The statements that name every column, written once: rebuilding their text on each call cost as much
    // as running them.
    // The field of each column, looked up once rather than for every column of every row.
    std::vector<const FieldInfo*> columnFields_;
    std::string selectColumns_;
    std::string selectByIdSql_;
    std::string insertSql_;
    std::string updateSql_;
    Statement* selectById_ = nullptr;
    Statement* insert_ = nullptr;
    Statement* update_ = nullptr;
};

} // namespace store
