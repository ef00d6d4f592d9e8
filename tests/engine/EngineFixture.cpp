#include "tests/engine/EngineFixture.h"

#include "data/Dictionary.h"
#include "data/RecTypes.h"
#include "platform/store/DataFolder.h"
#include "settings/Globals.h"

void EngineTest::SetUp() {
    openDataFolder(folder.path());
}

void EngineTest::openDataFolder(const std::filesystem::path& dataFolder) {
    ASSERT_TRUE(store::setDataFolder(dataFolder));
    *lockGlobals() = Globals{};
    DictionaryInit();
    auto& recTypes = Access<RecTypes>();
    for (std::uint16_t code = 0; code <= 15; ++code) {
        recTypes.record() = RecTypes{code, "type " + std::to_string(code)};
        ASSERT_EQ(recTypes.insert(), store::Status::Ok);
    }
}

void EngineTest::TearDown() {
    DictionaryKill();
    *lockGlobals() = Globals{};
}

std::int32_t EngineTest::addAlarm(core::DateTime at, const std::function<void(Alarms&)>& shape) {
    auto& alarms = Access<Alarms>();
    EXPECT_EQ(alarms.primeRecord(), store::Status::Ok);
    Alarms& a = alarms.record();
    a.FromDate = a.NextZozodDate = at.date;
    a.AtTime = at.time;
    a.ToDate = core::makeDate(12, 31, 2099);
    if (shape)
        shape(a);
    EXPECT_EQ(alarms.insert(), store::Status::Ok);
    return a.ZozodNo;
}

Alarms EngineTest::alarm(std::int32_t zozodNo) {
    auto& alarms = Access<Alarms>();
    alarms.record().ZozodNo = zozodNo;
    EXPECT_EQ(alarms.fetch(Alarms::KeyZozodNo), store::Status::Ok);
    return alarms.record();
}

std::vector<ZozodLog> EngineTest::logEntries() {
    std::vector<ZozodLog> entries;
    auto& log = Access<ZozodLog>();
    if (log.setOrder(ZozodLog::KEYLogDateLogTime) != store::Status::Ok)
        return entries;
    while (log.next() == store::Status::Ok)
        entries.push_back(log.record());
    return entries;
}

std::vector<FireZozodRequest> EngineTest::tick() {
    std::vector<FireZozodRequest> requests;
    CheckAlarms([&](const FireZozodRequest& request) { requests.push_back(request); });
    fired.insert(fired.end(), requests.begin(), requests.end());
    return requests;
}
