// Alarm logs of the earlier versions taken over for the alarms already taken over, from fixture logs
// written under each earlier layout.
#include "tests/exchange/earlier/OldVersionFixture.h"

#include "data/PreviousVersionLogs.h"
#include "data/ZozodLog.h"
#include "exchange/earlier/OldLogImport.h"
#include "tests/support/OtherWriter.h"

using store::Status;

namespace {

template <class Old> Old fullOldEntry(std::int32_t zozodNo, std::int32_t logDate, std::int32_t logTime) {
    Old old;
    old.ZozodNo = zozodNo;
    old.FromDate = 80001;
    old.NextZozodDate = 80002;
    old.ToDate = 80003;
    old.DaysOfWeek = {0, 1, 0, 1, 0, 1, 0};
    old.AtTime = 3600001;
    old.RecurType = 0;
    old.RecurValue = 0;
    old.Note = "Call the bank";
    old.Action = 7;
    old.Parameters = "params";
    old.WorkDirectory = "/work";
    old.FgDone = 1;
    old.SoundFile = "/bell.wav";
    old.FgPlaySound = 1;
    old.FromTime = 100;
    old.ToTime = 200;
    old.SkipMissedAlarms = 1;
    old.LogDate = logDate;
    old.LogTime = logTime;
    old.LogDesc = "Zozod Activated";
    old.FgConditional = 1;
    old.WatchFile = "/flag";
    old.WatchFileCondition = 2;
    old.WatchFileEnteredSize = 2147483647;
    old.WatchFileLastDateStamp = 79000;
    old.WatchFileLastTimeStamp = 5000;
    old.WatchFileLastSize = 77;
    old.FgRunMinimised = 1;
    if constexpr (requires { old.FTPFGDELETE; }) {
        old.CommandLine = "--now";
        old.AutoSnooze = 5;
        old.AutoSnoozePeriod = 6;
        old.RepeatSound = 2;
        old.RecurseSubDirectories = 1;
        old.MaxZipSize = 2.5;
        old.BackupType = 2;
        old.volume = 30;
        old.FTPProfileCode = 9;
        old.FTPDestinationDirectory = "/dest";
        old.FTPFGDELETE = 1;
        old.FTPFgOverwriteExisting = 1;
        old.FTPTransferLessThanDaysOld = 3;
        old.FTPTransferFilesLessThanHoursOld = 4;
        old.FTPTransferFilesLessThanMinsOld = 5;
        old.FTPFileSpec = "*.log";
        old.FTPFgUpload = 1;
    }
    return old;
}

template <class Old> void expectTakenOver(const Old& old, std::int32_t zozodNo, const ZozodLog& entry) {
    EXPECT_EQ(entry.ZozodNo, zozodNo);
    EXPECT_EQ(entry.FromDate, old.FromDate);
    EXPECT_EQ(entry.NextZozodDate, old.NextZozodDate);
    EXPECT_EQ(entry.ToDate, old.ToDate);
    EXPECT_EQ(entry.DaysOfWeek, old.DaysOfWeek);
    EXPECT_EQ(entry.AtTime, old.AtTime);
    EXPECT_EQ(entry.RecurType, old.RecurType);
    EXPECT_EQ(entry.RecurValue, old.RecurValue);
    EXPECT_EQ(entry.Note, old.Note.str());
    EXPECT_EQ(entry.Action, old.Action);
    EXPECT_EQ(entry.Parameters, old.Parameters.str());
    EXPECT_EQ(entry.WorkDirectory, old.WorkDirectory.str());
    EXPECT_EQ(entry.FgDone, old.FgDone);
    EXPECT_EQ(entry.SoundFile, old.SoundFile.str());
    EXPECT_EQ(entry.FgPlaySound, old.FgPlaySound);
    EXPECT_EQ(entry.FromTime, old.FromTime);
    EXPECT_EQ(entry.ToTime, old.ToTime);
    EXPECT_EQ(entry.SkipMissedAlarms, old.SkipMissedAlarms);
    EXPECT_EQ(entry.LogDate, old.LogDate);
    EXPECT_EQ(entry.LogTime, old.LogTime);
    EXPECT_EQ(entry.LogDesc, old.LogDesc.str());
    EXPECT_EQ(entry.FgConditional, old.FgConditional);
    EXPECT_EQ(entry.WatchFile, old.WatchFile.str());
    EXPECT_EQ(entry.WatchFileCondition, old.WatchFileCondition);
    EXPECT_EQ(entry.WatchFileEnteredSize, old.WatchFileEnteredSize);
    EXPECT_EQ(entry.WatchFileLastDateStamp, old.WatchFileLastDateStamp);
    EXPECT_EQ(entry.WatchFileLastTimeStamp, old.WatchFileLastTimeStamp);
    EXPECT_EQ(entry.WatchFileLastSize, old.WatchFileLastSize);
    EXPECT_EQ(entry.FgRunMinimised, old.FgRunMinimised);
    EXPECT_EQ(entry.RecurrenceDesc, "Never");
    if constexpr (requires { old.FTPFGDELETE; }) {
        EXPECT_EQ(entry.CommandLine, old.CommandLine.str());
        EXPECT_EQ(entry.AutoSnooze, old.AutoSnooze);
        EXPECT_EQ(entry.AutoSnoozePeriod, old.AutoSnoozePeriod);
        EXPECT_EQ(entry.RepeatSound, old.RepeatSound);
        EXPECT_EQ(entry.RecurseSubDirectories, old.RecurseSubDirectories);
        EXPECT_EQ(entry.MaxZipSize, old.MaxZipSize);
        EXPECT_EQ(entry.BackupType, 3); // 4.0's "Compress Each Folder"
        EXPECT_EQ(entry.volume, old.volume);
        EXPECT_EQ(entry.FTPProfileCode, old.FTPProfileCode);
        EXPECT_EQ(entry.FTPDestinationDirectory, old.FTPDestinationDirectory.str());
        EXPECT_EQ(entry.FTPFgSourceActionAfterTransfer, old.FTPFGDELETE);
        EXPECT_EQ(entry.FTPFgOverwriteExisting, old.FTPFgOverwriteExisting);
        EXPECT_EQ(entry.FTPTransferLessThanDaysOld, old.FTPTransferLessThanDaysOld);
        EXPECT_EQ(entry.FTPTransferFilesLessThanHoursOld, old.FTPTransferFilesLessThanHoursOld);
        EXPECT_EQ(entry.FTPTransferFilesLessThanMinsOld, old.FTPTransferFilesLessThanMinsOld);
        EXPECT_EQ(entry.FTPFileSpec, old.FTPFileSpec.str());
        EXPECT_EQ(entry.FTPFgUpload, old.FTPFgUpload);
        EXPECT_EQ(entry.ActionDesc, "FTP Download");
    } else {
        EXPECT_EQ(entry.ActionDesc, "FTP Upload");
        EXPECT_EQ(entry.volume, 0);
        EXPECT_TRUE(entry.CommandLine.empty());
    }
    EXPECT_TRUE(entry.FTPAppendToSourceAfterTransfer.empty());
    EXPECT_EQ(entry.OnOrAfterDayNumber, 0);
    EXPECT_EQ(entry.FgPopUpNote, 0);
}

class OldLogImportTest : public OldVersionTest {
protected:
    // A current alarm taken over from the given old number; its current number.
    std::int32_t importedAlarm(std::int32_t oldNo) {
        auto& alarms = Access<Alarms>();
        EXPECT_EQ(alarms.primeRecord(), Status::Ok);
        alarms.record().ImportedZozodNo = oldNo;
        alarms.record().NextZozodDate = 80000;
        EXPECT_EQ(alarms.change(), Status::Ok);
        return alarms.record().ZozodNo;
    }

    std::uint32_t import(int version, core::DayNumber from = 1, core::DayNumber to = 2958465) {
        OldFilesOpened opened = OpenOldLogImport(version, oldFiles().log, from, to);
        EXPECT_EQ(opened.status, Status::Ok);
        return opened.import ? runToEnd(*opened.import) : 0;
    }

    std::vector<ZozodLog> entries() { return allOf<ZozodLog>(ZozodLog::KEYLogDateLogTime); }

    store::ScopedRecordingErrorSink errors;
};

TEST_F(OldLogImportTest, EachVersionsEntriesArriveFieldByFieldForTheirImportedAlarm) {
    importedAlarm(99);
    const std::int32_t alarm = importedAlarm(5);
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
    writeOld(oldFiles().log, std::vector<V4ZozodLog>{fullOldEntry<V4ZozodLog>(5, 1, 1), fullOldEntry<V4ZozodLog>(5, 1, 1), v4});
    EXPECT_EQ(import(4), 1u);

    const std::vector<ZozodLog> stored = entries();
    ASSERT_EQ(stored.size(), 3u);
    {
        SCOPED_TRACE("4.0");
        expectTakenOver(v4, alarm, stored[0]);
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
    EXPECT_EQ(import(2), 2u);
    EXPECT_EQ(import(2), 0u);
    const std::vector<ZozodLog> stored = entries();
    ASSERT_EQ(stored.size(), 2u);
    EXPECT_EQ(stored[0].ZozodNo, first);
    EXPECT_EQ(stored[1].ZozodNo, first);
}

TEST_F(OldLogImportTest, OnlyEntriesLoggedWithinTheDatesAreTakenOver) {
    importedAlarm(5);
    std::vector<v2ZozodLog> old;
    for (const auto& [date, time] : std::vector<std::pair<int, int>>{
             {80009, 8639999}, {80010, 0}, {80010, 8639999}, {80011, 500}, {80012, 1}})
        old.push_back(fullOldEntry<v2ZozodLog>(5, date, time));
    writeOld(oldFiles().log, old);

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
        for (const ZozodLog& entry : entries()) {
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
    EXPECT_EQ(OpenOldLogImport(4, folder.path() / "nowhere" / "alarmlog.tps", 1, 90000).status,
              Status::NotFound);
    EXPECT_TRUE(entries().empty());
}

} // namespace
