/*
 * Gives each engine test a fresh data folder and state, and wraps the store and the due check in
 * short helpers. Opening a folder points the store at it, resets the globals, sets up the file
 * objects and then fills in the recurrence types. A tick runs the due check and the write that
 * follows it, collecting requests and user messages.
 */
#include "tests/engine/EngineFixture.h"

#include "data/Dictionary.h"
#include "data/RecTypes.h"
#include "platform/store/DataFolder.h"
#include "settings/Globals.h"
#include "tests/support/StoredAlarms.h"
#include "tests/support/StoredRecords.h"

void EngineTest::SetUp() {
    openDataFolder(folder.path());
}

// A failed ASSERT here returns from this function only; its caller carries on.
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
    return testing_support::addAlarmAt(at, shape);
}

Alarms EngineTest::alarm(std::int32_t zozodNo) {
    return testing_support::storedAlarm(zozodNo);
}

std::vector<ZozodLog> EngineTest::logEntries() {
    return testing_support::allStoredRecords<ZozodLog>(ZozodLog::KEYLogDateLogTime);
}

std::vector<FireZozodRequest> EngineTest::tick() {
    std::vector<FireZozodRequest> requests;
    const ShowUserMessage tell = [this](const UserMessage& message) { told.push_back(message); };
    CheckAlarms([&](const FireZozodRequest& request) { requests.push_back(request); }, tell);
    WriteTakenAfterAction(tell); // as Main does once the action has started
    // Keeps the requests of every tick of the test, while the return value holds this tick's
    // alone.
    fired.insert(fired.end(), requests.begin(), requests.end());
    return requests;
}
