#include "platform/store/FieldReadInParts.h"

#include <sqlite3.h>

#include <algorithm>
#include <atomic>
#include <exception>
#include <limits>
#include <memory>
#include <system_error>
#include <thread>

namespace store {
namespace {

// Reads that other writers kept changing are given up after this many, for the file's own connection's
// read, which is one state by itself.
constexpr int kAttempts = 3;

struct PartOutcome {
    Status status = Status::Ok;
    std::string errorText;
    std::exception_ptr thrown;
};

struct PositionRange {
    std::int64_t first;
    std::int64_t last;
};

// Equal shares of [first, last]; the outer parts reach to either end, so a record added after the span was
// read still falls in one.
PositionRange rangeOf(int part, int parts, std::int64_t first, std::int64_t last) {
    const std::int64_t share = (last - first + parts) / parts;
    return {part == 0 ? std::numeric_limits<std::int64_t>::min() : first + part * share,
            part == parts - 1 ? std::numeric_limits<std::int64_t>::max() : first + (part + 1) * share - 1};
}

Status readPart(Connection& connection, const Layout& layout, const FieldRead& request, int part,
                PositionRange range, FieldValueParts& into, const std::atomic<bool>& stop) {
    Table table(connection, layout);
    Row row;
    return table.readFieldsInRange(request, range.first, range.last, row, [&](const Row& read) {
        if (stop.load(std::memory_order_relaxed))
            return false;
        into.take(part, read.id, read.values);
        return true;
    });
}

// One read of every part and of the order; nothing when a part's connection or thread could not be had.
std::optional<Status> readOnce(KeyedFile& file, const FieldRead& request, int parts, std::int64_t first,
                               std::int64_t last, FieldValueParts& into, std::vector<std::int64_t>& order,
                               std::string& errorText) {
    // Opened for this read only and closed with it, so their page caches do not stay in memory. They wait
    // for another writer as the file's own connection does, and are seen waiting as it is.
    std::vector<std::unique_ptr<Connection>> connections;
    for (int part = 0; part < parts; ++part) {
        auto& connection =
            connections.emplace_back(std::make_unique<Connection>(file.path(), SQLITE_OPEN_READONLY));
        if (connection->openResult() != SQLITE_OK)
            return std::nullopt;
        connection->setBusyTimeout(file.connection().busyTimeout());
        // A part passes over each of its pages once: a cache of its own would only be memory to give back.
        connection->exec("PRAGMA cache_size = -256");
    }
    std::vector<PartOutcome> outcomes(static_cast<std::size_t>(parts));
    std::atomic<bool> stop{false};
    Status orderStatus = Status::Ok;
    {
        std::vector<std::jthread> threads;
        try {
            for (int part = 0; part < parts; ++part)
                threads.emplace_back([&, part] {
                    PartOutcome& outcome = outcomes[static_cast<std::size_t>(part)];
                    Connection& connection = *connections[static_cast<std::size_t>(part)];
                    try {
                        outcome.status = readPart(connection, file.layout(), request, part,
                                                  rangeOf(part, parts, first, last), into, stop);
                    } catch (...) {
                        outcome.thrown = std::current_exception();
                        outcome.status = Status::Failed;
                    }
                    if (outcome.status != Status::Ok) {
                        outcome.errorText = connection.errorText();
                        stop = true;
                    }
                });
        } catch (const std::system_error&) {
            stop = true;
            return std::nullopt;
        }
        try {
            orderStatus = file.table().readPositions(request, order);
        } catch (...) {
            stop = true; // the parts stop before the threads are joined and what was thrown goes on
            throw;
        }
        if (orderStatus != Status::Ok) {
            errorText = file.connection().errorText();
            stop = true;
        }
    }
    for (const PartOutcome& outcome : outcomes)
        if (outcome.thrown)
            std::rethrow_exception(outcome.thrown);
    if (orderStatus != Status::Ok)
        return orderStatus;
    // A part that stopped because another failed is not the failure.
    for (const PartOutcome& outcome : outcomes) {
        if (outcome.status != Status::Ok && outcome.status != Status::Cancelled) {
            errorText = outcome.errorText;
            return outcome.status;
        }
    }
    return Status::Ok;
}

} // namespace

int partsToRead(std::int64_t positions, unsigned cores) {
    if (positions < kPositionsReadInParts)
        return 1;
    return static_cast<int>(std::min(static_cast<unsigned>(kMostParts), std::max(cores, 1u)));
}

std::optional<Status> readInParts(KeyedFile& file, const FieldRead& request, FieldValueParts& into,
                                  std::vector<std::int64_t>& order, std::string& errorText) {
    Connection& own = file.connection();
    // Other connections see only what is committed: a caller's transaction, and a file held against other
    // writers by one, is read on its own connection. A damaged file is read as it always was.
    if (own.inTransaction() || file.isDamaged())
        return std::nullopt;
    std::int64_t first = 0;
    std::int64_t last = 0;
    if (file.table().positionSpan(first, last) != Status::Ok)
        return std::nullopt;
    const int parts = partsToRead(last - first + 1, std::thread::hardware_concurrency());
    if (parts < 2)
        return std::nullopt;
    // The parts and the order are read by different connections, each in a read of its own: a change
    // another connection commits in between would mix two states of the file, and shows in the file's data
    // version. No transaction is held across them on the own connection: with a rollback journal, a writer
    // waiting to commit keeps new reads out, so the parts would wait for the writer while the writer waited
    // for the own connection.
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        std::int64_t before = 0;
        std::int64_t after = 0;
        if (own.dataVersion(before) != SQLITE_OK)
            return std::nullopt;
        into.start(parts);
        const std::optional<Status> status =
            readOnce(file, request, parts, first, last, into, order, errorText);
        if (!status || *status != Status::Ok)
            return status;
        if (own.dataVersion(after) != SQLITE_OK)
            return std::nullopt;
        if (after == before)
            return Status::Ok;
    }
    return std::nullopt;
}

} // namespace store
