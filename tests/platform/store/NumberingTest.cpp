// A numbered key gives each new record the number after the highest it ever gave, kept in the file: a number
// is never given twice, so a deleted record's number (which its log entries still carry) never names a new
// one.
#include "platform/store/DataFolder.h"
#include "platform/store/FileManager.h"
#include "tests/support/TempDataFolder.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

using store::Status;

namespace {

struct Numbered {
    std::int32_t Number = 0;
    store::String<20> Text;
};

constexpr const char* kKeyNumber = "NUM:KeyNumber";

const store::RecordLayout<Numbered>& numberedLayout() {
    static const auto layout = [] {
        store::RecordLayout<Numbered> l("Numbered", "NUM", "NUMBERED", 0);
        l.field("NUM:Number", &Numbered::Number).field("NUM:Text", &Numbered::Text);
        l.addKey(kKeyNumber, {"NUM:Number"}, true, true, 1);
        return l;
    }();
    return layout;
}

class NumberingTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(store::setDataFolder(folder.path())); }

    std::int32_t add(store::FileManager<Numbered>& file) {
        EXPECT_EQ(file.primeRecord(), Status::Ok);
        file.record().Text = "added";
        EXPECT_EQ(file.insert(), Status::Ok);
        return file.record().Number;
    }

    void remove(std::int32_t number) {
        numbered.record().Number = number;
        ASSERT_EQ(numbered.fetch(kKeyNumber), Status::Ok);
        ASSERT_EQ(numbered.deleteRecord(), Status::Ok);
    }

    testing_support::TempDataFolder folder;
    store::ScopedRecordingErrorSink errors;
    store::FileManager<Numbered> numbered{numberedLayout()};
};

TEST_F(NumberingTest, ANumberOnceGivenIsNeverGivenAgain) {
    EXPECT_EQ(add(numbered), 1);
    EXPECT_EQ(add(numbered), 2);
    EXPECT_EQ(add(numbered), 3);
    remove(3);
    remove(2);
    EXPECT_EQ(add(numbered), 4) << "the last record's number after a delete";

    // A record numbering added and then dropped (a form cancelled) used its number up too.
    ASSERT_EQ(numbered.primeRecord(), Status::Ok);
    EXPECT_EQ(numbered.record().Number, 5);
    ASSERT_EQ(numbered.deleteRecord(), Status::Ok);
    EXPECT_EQ(add(numbered), 6);

    // Every connection to the file, and the file opened afresh, go on from the same mark.
    remove(6);
    store::FileManager<Numbered> other{numberedLayout()};
    EXPECT_EQ(add(other), 7);
    other.close();
    numbered.close();
    remove(7);
    EXPECT_EQ(add(numbered), 8);
    EXPECT_TRUE(errors->shown().empty());
}

// A file written before numbers were marked goes on from the highest number it holds.
TEST_F(NumberingTest, AFileWithoutAMarkStartsFromItsHighestNumber) {
    for (int i = 0; i < 4; ++i)
        add(numbered);
    remove(2);
    numbered.close();
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(folder.file("NUMBERED.tps").c_str(), &db), SQLITE_OK);
    sqlite3_stmt* tables = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db,
                                 "SELECT name FROM sqlite_master WHERE type = 'table' AND name <> 'records' "
                                 "AND name <> 'belltide_meta'",
                                 -1, &tables, nullptr),
              SQLITE_OK);
    std::vector<std::string> marks;
    while (sqlite3_step(tables) == SQLITE_ROW)
        marks.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(tables, 0)));
    sqlite3_finalize(tables);
    for (const std::string& table : marks)
        ASSERT_EQ(sqlite3_exec(db, ("DROP TABLE \"" + table + "\"").c_str(), nullptr, nullptr, nullptr),
                  SQLITE_OK);
    sqlite3_close(db);

    EXPECT_EQ(add(numbered), 5);
    remove(5);
    EXPECT_EQ(add(numbered), 6);
}

} // namespace
