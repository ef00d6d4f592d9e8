// Emptying a whole file: every record goes and the file stays usable, or, when the file cannot be had
// exclusively, nothing goes and the user is told.
#include "platform/store/DataFolder.h"
#include "platform/store/FileManager.h"
#include "tests/support/CapturedLog.h"
#include "tests/support/TempDataFolder.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

using store::Status;

namespace {

struct Line {
    std::int32_t Day = 0;
    store::String<20> Text;
};

const store::RecordLayout<Line>& lineLayout() {
    static const auto layout = [] {
        store::RecordLayout<Line> l("Lines", "LIN", "LINES", 1);
        l.field("LIN:Day", &Line::Day).field("LIN:Text", &Line::Text);
        // The minus in front of LIN:Day makes the key descend, which is why days 1, 2 and 3 come
        // back as 3, 2, 1.
        l.addKey("LIN:KeyDay", {"-LIN:Day"}, false, false);
        return l;
    }();
    return layout;
}

class EmptyFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(store::setDataFolder(folder.path()));
        for (int day = 1; day <= 3; ++day)
            add(day);
    }

    // A failed ASSERT returns from this helper only; the caller runs on with the record missing.
    void add(int day) {
        lines.record() = Line{day, "line"};
        ASSERT_EQ(lines.insert(), Status::Ok);
    }

    std::vector<int> days() {
        std::vector<int> found;
        EXPECT_EQ(lines.setOrder("LIN:KeyDay"), Status::Ok);
        while (lines.next() == Status::Ok)
            found.push_back(lines.record().Day);
        return found;
    }

    // Members are destroyed in reverse order, so the manager goes before the folder that holds its
    // file.
    testing_support::TempDataFolder folder;
    store::ScopedRecordingErrorSink errors;
    store::FileManager<Line> lines{lineLayout()};
};

TEST_F(EmptyFileTest, EveryRecordGoesAndTheFileTakesNewOnes) {
    ASSERT_EQ(lines.emptyFile(), Status::Ok);
    EXPECT_TRUE(days().empty());
    EXPECT_TRUE(std::filesystem::exists(folder.file("LINES.tps")));
    add(9);
    EXPECT_EQ(days(), std::vector<int>{9});
    EXPECT_TRUE(errors->shown().empty());
}

TEST_F(EmptyFileTest, AReaderElsewhereKeepsEveryRecordAndTheFailureIsShownAndLogged) {
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(folder.file("LINES.tps").c_str(), &other), SQLITE_OK);
    sqlite3_stmt* reading = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(other, "SELECT * FROM sqlite_master", -1, &reading, nullptr), SQLITE_OK);
    // BEGIN alone takes no lock; the first step does, and it finds a row because the inserts in
    // SetUp made the table. Until this transaction ends, the file can be read but not had
    // exclusively.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN", nullptr, nullptr, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(reading), SQLITE_ROW); // holds the file for reading

    testing_support::CapturedLog log;
    // With no wait the call fails at once; the reader is on this same thread and could not let go
    // during a wait.
    lines.setBusyWait(0);
    EXPECT_NE(lines.emptyFile(), Status::Ok);
    ASSERT_EQ(errors->shown().size(), 1u);
    EXPECT_EQ(errors->shown()[0].title, "File Not Emptied");
    EXPECT_NE(errors->shown()[0].text.find("No record was removed."), std::string::npos);
    EXPECT_TRUE(log.contains("Cannot empty"));

    // The statement is finalized first, since sqlite3_close refuses a connection that still has
    // one, and the reader's hold would outlast the COMMIT.
    sqlite3_finalize(reading);
    sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    EXPECT_EQ(days(), (std::vector<int>{3, 2, 1}));
    lines.setBusyWait(store::kBusyTimeoutMilliseconds);
    EXPECT_EQ(lines.emptyFile(), Status::Ok);
    EXPECT_TRUE(days().empty());
}

} // namespace
