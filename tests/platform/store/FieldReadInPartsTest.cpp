// A read of field values in parts gives what the ordinary read gives: the same records, values and order,
// over a file large enough to be read in parts, with conditions, either way, on a key with ties; a small file
// is one part. A write committed while the parts are read makes them read again, so the result is one state
// of the file; damage a part meets is the read's failure, told as any read's; a caller's own uncommitted
// writes are seen; names the layout does not have are refused before anything is read.
#include "platform/store/FieldReadInParts.h"
#include "platform/store/DataFolder.h"
#include "platform/store/FileManager.h"
#include "platform/store/FileMessages.h"
#include "tests/platform/store/TaskFile.h"
#include "tests/support/TempDataFolder.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <fstream>
#include <functional>
#include <map>
#include <mutex>
#include <stdexcept>
#include <thread>

using store::Comparison;
using store::Status;

namespace {

struct Seen {
    std::int64_t position = 0;
    std::vector<store::Value> values;
    friend bool operator==(const Seen&, const Seen&) = default;
};

// Keeps each part's records as they come, and the records of the whole read in its order afterwards.
class Parts final : public store::FieldValueParts {
public:
    void start(int parts) override {
        starts.push_back(parts);
        taken_.assign(static_cast<std::size_t>(parts), {});
        if (onStart)
            onStart();
    }

    void take(int part, std::int64_t position, const std::vector<store::Value>& values) override {
        if (onTake)
            onTake(part);
        std::lock_guard lock(mutex_);
        taken_.at(static_cast<std::size_t>(part)).push_back({position, values});
    }

    // Every record taken, in `order`; none was taken twice, and each of several parts took its records in
    // position order.
    std::vector<Seen> inOrder(const std::vector<std::int64_t>& order) const {
        std::map<std::int64_t, const Seen*> byPosition;
        for (const std::vector<Seen>& part : taken_) {
            for (std::size_t i = 0; i < part.size(); ++i) {
                EXPECT_TRUE(taken_.size() == 1 || i == 0 || part[i - 1].position < part[i].position)
                    << "a part out of order";
                EXPECT_TRUE(byPosition.emplace(part[i].position, &part[i]).second) << "taken twice";
            }
        }
        std::vector<Seen> seen;
        for (const std::int64_t position : order)
            if (const auto found = byPosition.find(position); found != byPosition.end())
                seen.push_back(*found->second);
        EXPECT_EQ(seen.size(), byPosition.size()) << "a record taken that the order does not have";
        return seen;
    }

    std::vector<int> starts;
    std::function<void()> onStart;
    std::function<void(int part)> onTake;

private:
    std::mutex mutex_;
    std::vector<std::vector<Seen>> taken_;
};

const char* const kTitles[] = {"pear", "Apple", "x' OR '1'='1", "fig", "APPLE", "plum"};

class FieldReadInPartsTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(store::setDataFolder(folder.path())); }

    // Enough tasks for a read in parts, many of them sharing a title and some without a due date.
    void fill(std::int64_t count = store::kPositionsReadInParts, std::int64_t from = 0) {
        auto transaction = tasks.transaction();
        for (std::int64_t i = from; i < from + count; ++i) {
            tasks.record() = Task{static_cast<std::int32_t>(i + 1), kTitles[i % 6],
                                  i % 5 == 0 ? 0 : static_cast<std::int32_t>(46000 + (i * 37) % 400),
                                  static_cast<std::int32_t>(1 + i % 5)};
            ASSERT_EQ(tasks.insert(), Status::Ok);
        }
        ASSERT_EQ(transaction.commit(), Status::Ok);
    }

    std::vector<Seen> readWhole(const store::FieldRead& request) {
        std::vector<Seen> seen;
        EXPECT_EQ(tasks.readFieldValues(request,
                                        [&](std::int64_t position, const std::vector<store::Value>& values) {
                                            seen.push_back({position, values});
                                        }),
                  Status::Ok);
        return seen;
    }

    std::vector<Seen> readInParts(const store::FieldRead& request, Parts& parts,
                                  Status expected = Status::Ok) {
        std::vector<std::int64_t> order;
        EXPECT_EQ(tasks.readFieldValuesInParts(request, parts, order), expected);
        return parts.inOrder(order);
    }

    static bool severalCores() { return std::thread::hardware_concurrency() > 1; }

    testing_support::TempDataFolder folder;
    store::ScopedRecordingErrorSink errors;
    store::FileManager<Task> tasks{taskLayout()};
};

TEST_F(FieldReadInPartsTest, GivesWhatTheOrdinaryReadGivesOverALargeFile) {
    fill();
    const std::vector<std::string> fields = {"TSK:Number", "TSK:Title", "TSK:Due"};
    const store::FieldRead requests[] = {
        {.key = "TSK:KeyTitle", .fields = fields}, // many ties, broken by position
        {.key = "TSK:KeyTitle", .reversed = true, .fields = fields},
        {.key = "TSK:KeyDue", .fields = fields}, // a descending component
        {.key = "TSK:KeyDue", .reversed = true, .fields = {"TSK:Priority"}},
        {.reversed = true, .fields = fields},
        {.key = "TSK:KeyTitle",
         .fields = fields,
         .conditions = {{"TSK:Priority", Comparison::Equal, std::int64_t{3}},
                        {"TSK:Due", Comparison::NotEqual, std::int64_t{0}}}},
        {.key = "TSK:KeyNumber",
         .fields = fields,
         .conditions = {{"TSK:Title", Comparison::Equal, std::string("x' OR '1'='1")}}},
        {.key = "TSK:KeyNumber",
         .fields = fields,
         .conditions = {{"TSK:Title", Comparison::Equal, std::string("' OR '1'='1")}}}, // none
    };
    for (const store::FieldRead& request : requests) {
        const std::string label = request.key + (request.reversed ? " reversed" : "") + " with " +
                                  std::to_string(request.conditions.size()) + " condition(s)";
        Parts parts;
        const std::vector<Seen> seen = readInParts(request, parts);
        ASSERT_EQ(parts.starts.size(), 1u) << label;
        if (severalCores())
            EXPECT_GT(parts.starts.front(), 1) << label << ": a large file is read in parts";
        EXPECT_EQ(seen, readWhole(request)) << label;
    }
    EXPECT_TRUE(errors->shown().empty());
}

TEST_F(FieldReadInPartsTest, ReadsASmallFileAsOnePartInKeyOrder) {
    const store::FieldRead byTitle{.key = "TSK:KeyTitle", .fields = {"TSK:Number", "TSK:Title"}};
    // Empty, one record, then seven.
    std::int64_t filled = 0;
    for (const std::int64_t added : {0, 1, 6}) {
        fill(added, filled);
        filled += added;
        const std::size_t count = readWhole(byTitle).size();
        Parts parts;
        std::vector<std::int64_t> order;
        ASSERT_EQ(tasks.readFieldValuesInParts(byTitle, parts, order), Status::Ok);
        EXPECT_EQ(parts.starts, std::vector<int>{1}) << count << " record(s)";
        EXPECT_EQ(parts.inOrder(order), readWhole(byTitle)) << count << " record(s)";
        EXPECT_EQ(order.size(), count);
    }
}

TEST_F(FieldReadInPartsTest, AWriteCommittedMeanwhileMakesThePartsReadOneStateAgain) {
    fill();
    if (!severalCores())
        GTEST_SKIP() << "one core: every read is one part";
    // Another thread's manager moves a task to another title and priority while the parts begin, so the
    // parts and the order would otherwise be read from two states of the file.
    store::FileManager<Task> other{taskLayout()};
    const auto write = [&other](int round) {
        other.record().Number = 2;
        ASSERT_EQ(other.fetch("TSK:KeyNumber"), Status::Ok);
        other.record().Title = "aaa " + std::to_string(round);
        other.record().Priority = 1 + round % 5;
        ASSERT_EQ(other.change(), Status::Ok);
    };
    struct Case {
        const char* what;
        int writes;         // in as many starts
        bool endsInOnePart; // read by the file's own connection after the parts kept changing
    };
    const Case cases[] = {{"one write", 1, false}, {"a write at every start", 100, true}};
    const store::FieldRead request{.key = "TSK:KeyTitle",
                                   .fields = {"TSK:Number", "TSK:Title", "TSK:Priority"}};
    int round = 0;
    for (const Case& c : cases) {
        Parts parts;
        int writes = 0;
        parts.onStart = [&] {
            if (writes++ < c.writes)
                write(++round);
        };
        const std::vector<Seen> seen = readInParts(request, parts);
        ASSERT_GE(parts.starts.size(), 2u) << c.what << ": read again";
        EXPECT_EQ(parts.starts.back() == 1, c.endsInOnePart) << c.what;
        const std::vector<Seen> now = readWhole(request);
        EXPECT_EQ(seen, now) << c.what;
        ASSERT_FALSE(seen.empty());
        EXPECT_EQ(seen.front().values.at(taskColumn("TSK:Title")), store::Value{"aaa " + std::to_string(round)})
            << c.what << ": the last write is seen, in its place in the order";
    }
}

TEST_F(FieldReadInPartsTest, DamageAPartMeetsIsTheReadsFailureToldOnce) {
    fill();
    if (!severalCores())
        GTEST_SKIP() << "one core: every read is one part";
    const store::FieldRead request{.key = "TSK:KeyTitle", .fields = {"TSK:Number", "TSK:Title"}};
    Parts sound;
    ASSERT_FALSE(readInParts(request, sound).empty()); // the file is open and found sound

    // A page of records in the middle of the file goes bad while it is open; the order (read from a key)
    // and the ends of the file are whole.
    std::int64_t page = 0;
    std::int64_t pageSize = 0;
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open_v2(tasks.path().c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
        sqlite3_stmt* query = nullptr;
        ASSERT_EQ(sqlite3_prepare_v2(db,
                                     "SELECT pageno, (SELECT page_size FROM pragma_page_size) FROM dbstat "
                                     "WHERE name = 'records' AND pagetype = 'leaf' ORDER BY pageno",
                                     -1, &query, nullptr),
                  SQLITE_OK);
        std::vector<std::int64_t> pages;
        while (sqlite3_step(query) == SQLITE_ROW) {
            pages.push_back(sqlite3_column_int64(query, 0));
            pageSize = sqlite3_column_int64(query, 1);
        }
        sqlite3_finalize(query);
        sqlite3_close(db);
        ASSERT_GT(pages.size(), 10u);
        page = pages[pages.size() / 2];
    }
    {
        std::fstream file(tasks.path(), std::ios::in | std::ios::out | std::ios::binary);
        file.seekp((page - 1) * pageSize);
        const std::string garbage(static_cast<std::size_t>(pageSize), '\xff');
        file.write(garbage.data(), static_cast<std::streamsize>(garbage.size()));
        ASSERT_TRUE(file.good());
    }

    errors->clear();
    Parts damaged;
    (void)readInParts(request, damaged, Status::Failed);
    ASSERT_EQ(errors->shown().size(), 1u);
    EXPECT_EQ(errors->shown().front(),
              store::messages::readError("Tasks", "database disk image is malformed"));
    EXPECT_EQ(tasks.errorText(), "database disk image is malformed");
    Parts again;
    (void)readInParts(request, again, Status::Failed);
    EXPECT_EQ(errors->shown().size(), 1u) << "a read that keeps failing is told once";
}

TEST_F(FieldReadInPartsTest, SeesTheCallersOwnUncommittedWrites) {
    fill();
    const store::FieldRead request{.key = "TSK:KeyTitle", .fields = {"TSK:Number", "TSK:Title"}};
    auto transaction = tasks.transaction();
    tasks.record().Number = 5;
    ASSERT_EQ(tasks.fetch("TSK:KeyNumber"), Status::Ok);
    tasks.record().Title = "aardvark";
    ASSERT_EQ(tasks.change(), Status::Ok);
    Parts parts;
    const std::vector<Seen> seen = readInParts(request, parts);
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen.front().values.at(taskColumn("TSK:Title")), store::Value{std::string("aardvark")});
    EXPECT_EQ(seen, readWhole(request));
}

TEST_F(FieldReadInPartsTest, WhatATakeThrowsReachesTheCallerOnceEveryPartHasStopped) {
    fill();
    Parts parts;
    parts.onTake = [](int part) {
        if (part == 0)
            throw std::runtime_error("no room");
    };
    std::vector<std::int64_t> order;
    EXPECT_THROW((void)tasks.readFieldValuesInParts({.fields = {"TSK:Number"}}, parts, order),
                 std::runtime_error);
}

TEST_F(FieldReadInPartsTest, RefusesNamesTheLayoutDoesNotHaveBeforeReadingAnything) {
    fill(3);
    const store::FieldRead unknown[] = {
        {.key = "TSK:KeyNone", .fields = {"TSK:Number"}},
        {.fields = {"TSK:Number", "TSK:Colour"}},
        {.fields = {"TSK:Number"}, .conditions = {{"TSK:Colour", Comparison::Equal, std::int64_t{1}}}},
    };
    for (const store::FieldRead& request : unknown) {
        Parts parts;
        EXPECT_TRUE(readInParts(request, parts, Status::Failed).empty());
        EXPECT_TRUE(parts.starts.empty()) << "nothing is read";
    }
}

} // namespace
