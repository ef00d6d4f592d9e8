// Alarm logs of the earlier versions taken over for the alarms already taken over, from fixture logs
// written under each earlier layout.
#include "tests/exchange/earlier/OldVersionFixture.h"

#include "data/PreviousVersionLogs.h"
#include "data/ZozodLog.h"
#include "exchange/earlier/OldLogImport.h"
#include "tests/support/OtherWriter.h"

using store::Status;

namespace {

// The recurrence fields keep their defaults, which is why the entries are expected to read
// "Never". Date and time are parameters because they decide both the order of the stored entries
// and which of them a date range picks.
template <class Old> Old fullOldEntry(std::int32_t zozodNo, std::int32_t logDate, std::int32_t logTime) {
    Old old;
    fillCommonOldFields(old, zozodNo);
    old.Action = 7;
    old.FgDone = 1;
    old.LogDate = logDate;
    old.LogTime = logTime;
    old.LogDesc = "Zozod Activated";
    if constexpr (requires { old.FTPFGDELETE; }) {
        fillFourPointZeroFields(old);
        // Replaces the 1 just filled in, so that the conversion of 2 to 3 is exercised for log
        // entries too.
        old.BackupType = 2;
    }
    return old;
}

// The expected alarm number is passed separately, because the old entry holds the old number while
// the stored one must hold the current number.
template <class Old> void expectTakenOver(const Old& old, std::int32_t zozodNo, const ZozodLog& entry) {
    expectCommonOldFields(old, entry);
    EXPECT_EQ(entry.ZozodNo, zozodNo);
    EXPECT_EQ(entry.LogDate, old.LogDate);
    EXPECT_EQ(entry.LogTime, old.LogTime);
    EXPECT_EQ(entry.LogDesc, old.LogDesc.str());
    EXPECT_EQ(entry.RecurrenceDesc, "Never");
    EXPECT_EQ(entry.OnOrAfterDayNumber, 0);
    if constexpr (requires { old.FTPFGDELETE; }) {
        EXPECT_EQ(entry.CommandLine, old.CommandLine.str());
        EXPECT_EQ(entry.AutoSnooze, old.AutoSnooze);
        EXPECT_EQ(entry.AutoSnoozePeriod, old.AutoSnoozePeriod);
        EXPECT_EQ(entry.RepeatSound, old.RepeatSound);
        EXPECT_EQ(entry.BackupType, 3); // 4.0's "Compress Each Folder"
        EXPECT_EQ(entry.volume, old.volume);
        // The same Action 7 is described differently by source: "FTP Download" for a 4.0 entry and
        // "FTP Upload" for the earlier ones.
        EXPECT_EQ(entry.ActionDesc, "FTP Download");
    } else {
        EXPECT_EQ(entry.ActionDesc, "FTP Upload");
        // Unlike an alarm, which gets full volume when its version had none, a log entry stays at
        // 0.
        EXPECT_EQ(entry.volume, 0);
        EXPECT_TRUE(entry.CommandLine.empty());
    }
}

class OldLogImportTest : public OldVersionTest {
protected:
    // A current alarm taken over from the given old number; its current number.
    std::int32_t importedAlarm(std::int32_t oldNo) {
        // Priming comes first because it gives the alarm its number. The change then stores the
        // old number that the log import looks up.
        auto& alarms = Access<Alarms>();
        EXPECT_EQ(alarms.primeRecord(), Status::Ok);
        alarms.record().ImportedZozodNo = oldNo;
        alarms.record().NextZozodDate = 80000;
        EXPECT_EQ(alarms.change(), Status::Ok);
        return alarms.record().ZozodNo;
    }

    // The default range takes in all the dates used by tests that do not narrow it, from 1 to
    // 80030.
    std::uint32_t import(int version, core::DayNumber from = 1, core::DayNumber to = 2958465) {
        OldFilesOpened opened = OpenOldLogImport(version, oldFiles().log, from, to);
        EXPECT_EQ(opened.status, Status::Ok);
        return opened.import ? runToEnd(*opened.import) : 0;
    }

    // Newest first, as the expected lists show, so the entry imported last may come first.
    std::vector<ZozodLog> entries() { return allOf<ZozodLog>(ZozodLog::KEYLogDateLogTime); }

    store::ScopedRecordingErrorSink errors;
};

TEST_F(OldLogImportTest, EachVersionsEntriesArriveFieldByFieldForTheirImportedAlarm) {
    // Puts another alarm ahead of the one under test, so an import that simply took the first
    // alarm would be noticed.
    importedAlarm(99);
    const std::int32_t alarm = importedAlarm(5);
    // The dates rise with the version, so the stored order runs 4.0, 3.0, 2.1, the reverse of the
    // import order.
    const auto v2 = fullOldEntry<v2ZozodLog>(5, 80010, 100);
    const auto v3 = fullOldEntry<V3ZozodLog>(5, 80020, 100);
    const auto v4 = fullOldEntry<V4ZozodLog>(5, 80030, 100);
    writeOld(oldFiles().log, std::vector<v2ZozodLog>{v2});
    EXPECT_EQ(import(2), 1u);
    std::filesystem::remove(oldFiles().log);
    // A log of another installation numbers its entries from 1 again: its first entry is taken for the one
    // already taken over, as its position is the only mark of origin. The second one comes in.
    writeOld(oldFiles().log, std::vector<V3ZozodLog>{fullOldEntry<V3ZozodLog>(5, 1, 1), v3});
    EXPECT_EQ(import(3), 1u);
    std::filesystem::remove(oldFiles().log);
    // Positions 1 and 2 were taken by the earlier imports, so two filler entries are needed before
    // v4 can come in at position 3.
    writeOld(oldFiles().log, std::vector<V4ZozodLog>{fullOldEntry<V4ZozodLog>(5, 1, 1), fullOldEntry<V4ZozodLog>(5, 1, 1), v4});
    EXPECT_EQ(import(4), 1u);

    const std::vector<ZozodLog> stored = entries();
    ASSERT_EQ(stored.size(), 3u);
    {
        SCOPED_TRACE("4.0");
        expectTakenOver(v4, alarm, stored[0]);
        // The origin mark is the entry's position in its old log: 3 here, as it follows the two
        // fillers.
        EXPECT_EQ(stored[0].ImportedZozodLogRecID, 3);
    }
    {
        SCOPED_TRACE("3.0");
        expectTakenOver(v3, alarm, stored[1]);
        EXPECT_EQ(stored[1].ImportedZozodLogRecID, 2);
    }
    {
        SCOPED_TRACE("2.1");
        expectTakenOver(v2, alarm, stored[2]);
        EXPECT_EQ(stored[2].ImportedZozodLogRecID, 1);
    }
    EXPECT_TRUE(errors->shown().empty());
}

TEST_F(OldLogImportTest, SecondRunAddsNothingAndEntriesOfAlarmsNeverTakenOverAreSkipped) {
    const std::int32_t first = importedAlarm(5);
    importedAlarm(5); // the same old number taken over again from another version
    writeOld(oldFiles().log, std::vector<v2ZozodLog>{fullOldEntry<v2ZozodLog>(5, 80010, 100),
                                                      fullOldEntry<v2ZozodLog>(6, 80011, 100),
                                                      fullOldEntry<v2ZozodLog>(5, 80012, 100)});
    // Of the three entries, the one for alarm 6 has no imported alarm and is passed over without
    // being counted.
    EXPECT_EQ(import(2), 2u);
    EXPECT_EQ(import(2), 0u);
    const std::vector<ZozodLog> stored = entries();
    ASSERT_EQ(stored.size(), 2u);
    // Two current alarms carry the old number 5, and the entries go to the one taken over first.
    EXPECT_EQ(stored[0].ZozodNo, first);
    EXPECT_EQ(stored[1].ZozodNo, first);
}

TEST_F(OldLogImportTest, OnlyEntriesLoggedWithinTheDatesAreTakenOver) {
    importedAlarm(5);
    std::vector<v2ZozodLog> old;
    // Day 80010 has an entry at time 0 and one at a late time, and both neighbouring days have
    // entries as well. This shows that both limits include their whole day.
    for (const auto& [date, time] : std::vector<std::pair<int, int>>{
             {80009, 8639999}, {80010, 0}, {80010, 8639999}, {80011, 500}, {80012, 1}})
        old.push_back(fullOldEntry<v2ZozodLog>(5, date, time));
    writeOld(oldFiles().log, old);

    // A range whose start lies after its end is not an error: it opens normally and imports
    // nothing.
    const struct {
        core::DayNumber from, to;
        std::vector<std::int32_t> dates;
    } cases[] = {
        {80010, 80010, {80010, 80010}},
        {80010, 80011, {80011, 80010, 80010}},
        {80011, 80010, {}},
        {1, 80009, {80009}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.from) + " to " + std::to_string(c.to));
        auto& log = Access<ZozodLog>();
        // Empties the log between cases, since entries already taken over would be skipped and the
        // counts would fall short. The loop runs over a copied list, so deleting records does not
        // disturb it.
        for (const ZozodLog& entry : entries()) {
            // The key field is set in the record before the fetch, which then finds the entry by
            // it.
            log.record().ImportedZozodLogRecID = entry.ImportedZozodLogRecID;
            ASSERT_EQ(log.fetch(ZozodLog::KEYImportedRecId), Status::Ok);
            ASSERT_EQ(log.deleteRecord(), Status::Ok);
        }
        EXPECT_EQ(import(2, c.from, c.to), c.dates.size());
        std::vector<std::int32_t> dates;
        for (const ZozodLog& entry : entries())
            dates.push_back(entry.LogDate);
        EXPECT_EQ(dates, c.dates);
    }
}

TEST_F(OldLogImportTest, UnusableOldLogsAreRefusedAndNothingIsCopied) {
    importedAlarm(5);
    writeOld(oldFiles().log, std::vector<V4ZozodLog>{fullOldEntry<V4ZozodLog>(5, 80010, 1)});
    EXPECT_EQ(OpenOldLogImport(2, oldFiles().log, 1, 90000).status, Status::LayoutMismatch);
    {
        testing_support::OtherWriter oldVersionRunning(oldFiles().log, 0);
        ASSERT_TRUE(oldVersionRunning.holds());
        EXPECT_EQ(OpenOldLogImport(4, oldFiles().log, 1, 90000).status, Status::TransactionBusy);
    }
    // Neither the folder nor the file exists, and this is told apart from a file with the wrong
    // layout.
    EXPECT_EQ(OpenOldLogImport(4, folder.path() / "nowhere" / "alarmlog.tps", 1, 90000).status,
              Status::NotFound);
    EXPECT_TRUE(entries().empty());
}

} // namespace
