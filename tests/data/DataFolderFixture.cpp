/*
 * Points the store at the test's own folder, makes the file objects and saves codes 0 to 15, then
 * drops the objects again when the test ends.
 */
#include "tests/data/DataFolderFixture.h"

#include "data/Alarms.h"
#include "data/RecTypes.h"

void DataFolderTest::SetUp() {
    // The folder has to be set before any file is opened, or records would go elsewhere.
    ASSERT_TRUE(store::setDataFolder(folder.path()));
    DictionaryInit();
    auto& recTypes = Access<RecTypes>();
    for (std::uint16_t code = 0; code <= 15; ++code) {
        recTypes.record() = RecTypes{code, "type " + std::to_string(code)};
        ASSERT_EQ(recTypes.insert(), store::Status::Ok);
    }
}

void DataFolderTest::TearDown() {
    DictionaryKill();
}

std::int32_t DataFolderTest::addAlarm(std::int32_t date, std::int32_t time, std::uint8_t done) {
    auto& alarms = Access<Alarms>();
    EXPECT_EQ(alarms.primeRecord(), store::Status::Ok);
    alarms.record().NextZozodDate = date;
    alarms.record().AtTime = time;
    alarms.record().FgDone = done;
    EXPECT_EQ(alarms.insert(), store::Status::Ok);
    // The record buffer still holds the number after the save.
    return alarms.record().ZozodNo;
}
