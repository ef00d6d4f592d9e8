/*
 * Runs the alarm log writer and the two purges against the record store reached through Access,
 * then reads the tables back to judge the result. A test seeds rows with addAlarm or addLogEntry,
 * puts its age limit into the shared globals, makes the engine call and compares what is left.
 * WriteZozodLog receives just the log text, so the alarm it copies is the one fetched by alarm(no)
 * beforehand, and that order matters. Ages are whole days counted back from kStart.date.
 */
#include "engine/ZozodLogWriter.h"

#include "data/Dictionary.h"
#include "engine/PurgeDoneAlarms.h"
#include "platform/store/RecordLayout.h"
#include "settings/Globals.h"
#include "tests/engine/EngineFixture.h"

#include <string>
#include <vector>

namespace {

class ZozodLogWriterTest : public EngineTest {
protected:
    // A failed ASSERT leaves this helper and not the test that called it, so the test is marked as
    // failed but its body runs on. The fields are filled after primeRecord, which prepares the
    // record for the insert.
    void addLogEntry(core::DayNumber date, core::TimeValue time = core::makeTime(8, 0)) {
        auto& log = Access<ZozodLog>();
        ASSERT_EQ(log.primeRecord(), store::Status::Ok);
        log.record().LogDate = date;
        log.record().LogTime = time;
        log.record().LogDesc = "old";
        ASSERT_EQ(log.insert(), store::Status::Ok);
    }
    // Takes the setting as a pointer to member, so one helper serves any int setting. The result
    // of lockGlobals is used within this one statement and not kept, so the test does not hold on
    // to it while the engine runs.
    void setting(int SettingsGlobals::*field, int value) { lockGlobals()->settings.*field = value; }
};

TEST_F(ZozodLogWriterTest, EntryCopiesTheAlarmWithTheTimeAndText) {
    const std::int32_t no = addAlarm({kStart.date, core::makeTime(9, 0)}, [](Alarms& a) {
        a.Note = "Dentist";
        a.RecurType = 3;
        a.RecurValue = 2;
        a.WatchFile = "/tmp/x";
        a.FTPFileSpec = "*.csv";
        a.OnOrAfterDayNumber = 12;
    });
    // The return value is not needed here; the call is made for the alarm record it leaves current
    // for WriteZozodLog.
    alarm(no);
    WriteZozodLog("Fired");
    const std::vector<ZozodLog> log = logEntries();
    // Must be an ASSERT: with an empty log the test has to stop before log[0] is read.
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].ZozodNo, no);
    EXPECT_EQ(log[0].Note, "Dentist");
    EXPECT_EQ(log[0].RecurValue, 2);
    EXPECT_EQ(log[0].WatchFile, "/tmp/x");
    EXPECT_EQ(log[0].FTPFileSpec, "*.csv");
    EXPECT_EQ(log[0].OnOrAfterDayNumber, 12);
    // The entry is stamped with kStart, not with the 9:00 the alarm was set for.
    EXPECT_EQ(log[0].LogDate, kStart.date);
    EXPECT_EQ(log[0].LogTime, kStart.time);
    EXPECT_EQ(log[0].LogDesc, "Fired");
}

// Every field the log shares with the alarm by name arrives in the entry as the alarm held it, but the pop-up
// flag and the earlier version's entry number: the log keeps them at 0 whatever the alarm holds.
TEST_F(ZozodLogWriterTest, EveryFieldOfTheAlarmsNameArrivesInTheEntry) {
    const auto& alarmLayout = Alarms::layout();
    // Every field but the number and the recurrence type (which must be one the file knows) holds a value
    // of its own, none of them a default.
    const std::int32_t no = addAlarm(kStart, [&alarmLayout](Alarms& a) {
        // Filling by column from the layout, not by member name, brings a field added to the alarm
        // later into this test without a change here.
        std::vector<store::Value> values;
        alarmLayout.toValues(a, values);
        for (const store::FieldInfo& field : alarmLayout.fields()) {
            if (field.shortName() == "ZozodNo" || field.shortName() == "RecurType")
                continue;
            // An array field takes arraySize columns in a row from firstColumn: seven elements
            // starting at column 20 would fill columns 20 to 26.
            for (int element = 0; element < field.arraySize; ++element) {
                const int column = field.firstColumn + element;
                // Text in column 12 becomes "t12", so a copy from a neighbouring text column shows
                // up. A field that is not text becomes 1, which tells a copied value from one left
                // at 0.
                values[static_cast<std::size_t>(column)] =
                    field.isText() ? store::Value{"t" + std::to_string(column)} : store::Value{std::int64_t{1}};
            }
        }
        // The dates have to be set after this call, which would otherwise overwrite them with the
        // filler values.
        alarmLayout.fromValues(values, a);
        // Dates must lie in the calendar the store accepts; each still differs from the others.
        a.FromDate = kStart.date + 1;
        a.NextZozodDate = kStart.date + 2;
        a.ToDate = kStart.date + 3;
    });
    // Reads the alarm back from the store, so the comparison below uses what was stored and not
    // what the lambda asked for. It also makes the alarm current for the writer.
    const Alarms stored = alarm(no);
    WriteZozodLog("Fired");
    const std::vector<ZozodLog> log = logEntries();
    ASSERT_EQ(log.size(), 1u);

    std::vector<store::Value> given;
    std::vector<store::Value> arrived;
    alarmLayout.toValues(stored, given);
    ZozodLog::layout().toValues(log[0], arrived);
    for (const store::FieldInfo& field : ZozodLog::layout().fields()) {
        if (field.shortName() == "FgPopUpNote" || field.shortName() == "ImportedZozodLogRecID") {
            EXPECT_EQ(arrived[static_cast<std::size_t>(field.firstColumn)], store::Value{std::int64_t{0}})
                << field.name;
            continue;
        }
        // Alarm fields are found by their prefixed name, so the log's Note is looked up as
        // "ALM:Note". A negative index means the alarm has no such field, and there is nothing to
        // compare.
        const int source = alarmLayout.findField("ALM:" + std::string(field.shortName()));
        if (source < 0)
            continue;
        const store::FieldInfo& alarmField = alarmLayout.fields()[static_cast<std::size_t>(source)];
        // The count comes from the log's field, so an alarm field of the same name needs at least
        // as many elements, or the index would run into the columns after it.
        for (int element = 0; element < field.arraySize; ++element) {
            EXPECT_EQ(arrived[static_cast<std::size_t>(field.firstColumn + element)],
                      given[static_cast<std::size_t>(alarmField.firstColumn + element)])
                << field.name << " element " << element;
        }
    }
}

TEST_F(ZozodLogWriterTest, EntryThirtyDaysOldStaysAndThirtyOneDaysOldGoes) {
    setting(&SettingsGlobals::MaxDaysInLog, 30);
    // An entry goes when its age exceeds the limit: 31 is more than 30, while 30 itself is not.
    addLogEntry(kStart.date - 31);
    addLogEntry(kStart.date - 30);
    PurgeZozodLog();
    const std::vector<ZozodLog> log = logEntries();
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].LogDate, kStart.date - 30);
}

TEST_F(ZozodLogWriterTest, LoggingTurnedOffStillPurges) {
    setting(&SettingsGlobals::MaxDaysInLog, 30);
    setting(&SettingsGlobals::FgDoNotLogAlarms, 1);
    addLogEntry(kStart.date - 40);
    alarm(addAlarm(kStart));
    // Writing an entry also purges, whether or not logging is on. The empty log proves two things:
    // no "Fired" entry was added, and the 40-day-old one was removed.
    WriteZozodLog("Fired");
    EXPECT_TRUE(logEntries().empty());
}

TEST_F(ZozodLogWriterTest, OneCallRemovesAPortionOfTheOldestEntries) {
    setting(&SettingsGlobals::MaxDaysInLog, 10);
    // The entries are 200 down to 51 days old, so all 150 are past the limit of 10 and age alone
    // would spare none.
    for (int i = 0; i < 150; ++i)
        addLogEntry(kStart.date - 200 + i);
    PurgeZozodLog();
    const std::vector<ZozodLog> log = logEntries();
    // 150 less 49 makes 101 removed by one call, so a longer backlog needs further calls.
    ASSERT_EQ(log.size(), 49u);
    // Entries 0 to 100 are gone, which makes entry 101 the oldest left. It is expected at the back
    // because logEntries lists the newest first.
    EXPECT_EQ(log.back().LogDate, kStart.date - 200 + 101) << "the oldest went first";
}

TEST_F(ZozodLogWriterTest, KeepAllWhenNoAgeIsSet) {
    // MaxDaysInLog is not set in this test; without a limit even an entry of 4000 days has to
    // stay.
    addLogEntry(kStart.date - 4000);
    PurgeZozodLog();
    EXPECT_EQ(logEntries().size(), 1u);
}

class PurgeDoneAlarmsTest : public EngineTest {};

TEST_F(PurgeDoneAlarmsTest, OnlyDoneAlarmsPastTheAgeGoAndNeverTheOneBeingPerformed) {
    lockGlobals()->settings.PurgeZozodDays = 30;
    const auto done = [](Alarms& a) { a.FgDone = 1; };
    const std::int32_t oldDone = addAlarm({kStart.date - 31, 1}, done);
    // Done and 60 days old, this alarm meets both conditions for deletion and survives because its
    // number is passed to the purge.
    const std::int32_t performed = addAlarm({kStart.date - 60, 1}, done);
    const std::int32_t exactlyThirty = addAlarm({kStart.date - 30, 1}, done);
    const std::int32_t oldWaiting = addAlarm({kStart.date - 900, 1});
    PurgeDoneAlarms(performed);
    auto& alarms = Access<Alarms>();
    // The key field must be set before fetch, which looks the record up by it. Each call replaces
    // the current alarm record.
    const auto exists = [&](std::int32_t no) {
        alarms.record().ZozodNo = no;
        return alarms.fetch(Alarms::KeyZozodNo) == store::Status::Ok;
    };
    EXPECT_FALSE(exists(oldDone));
    EXPECT_TRUE(exists(performed));
    EXPECT_TRUE(exists(exactlyThirty));
    EXPECT_TRUE(exists(oldWaiting));
}

TEST_F(PurgeDoneAlarmsTest, OneCallDeletesAtMostTwentyOne) {
    lockGlobals()->settings.PurgeZozodDays = 1;
    // All 30 alarms are done and between 100 and 71 days old, far past the limit of 1 day, so the
    // nine left over are due to the cap: 30 - 21 = 9.
    for (int i = 0; i < 30; ++i)
        addAlarm({kStart.date - 100 + i, 1}, [](Alarms& a) { a.FgDone = 1; });
    PurgeDoneAlarms(0);
    int left = 0;
    auto& alarms = Access<Alarms>();
    ASSERT_EQ(alarms.setOrder(Alarms::KeyZozodNo), store::Status::Ok);
    while (alarms.next() == store::Status::Ok)
        ++left;
    EXPECT_EQ(left, 9);
}

} // namespace
