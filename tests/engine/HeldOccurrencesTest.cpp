// A due alarm fires on its second whatever keeps its files from being written: another program reading the
// alarms file, a full disk, a read-only folder, a file found damaged while it was open. Its move and its log
// entry are held in memory and written together once the files take them, and it never fires twice.
#include "data/Dictionary.h"
#include "engine/GetNextZozod.h"
#include "engine/NoteSize.h"
#include "engine/RecurrenceTypes.h"
#include "platform/store/DataFolder.h"
#include "platform/store/OpeningChecks.h"
#include "settings/Globals.h"
#include "tests/engine/EngineFixture.h"
#include "tests/support/CapturedLog.h"
#include "tests/support/DamagedPage.h"
#include "tests/support/OtherWriter.h"
#include "tests/support/ReadOnlyFolder.h"
#include "tests/support/SmallDisk.h"


namespace {

using core::makeTime;
using testing_support::Holding;
using testing_support::OtherWriter;

const core::DayNumber kDay = EngineTest::kStart.date;
const core::TimeValue kTen = makeTime(10, 0);

class HeldOccurrencesTest : public EngineTest {
protected:
    std::int32_t dailyAtTen() {
        clock.set({kDay, makeTime(9, 0)});
        const std::int32_t no = addAlarm({kDay, kTen}, [](Alarms& a) {
            a.RecurType = static_cast<int>(RecurrenceType::Days);
            a.RecurValue = 1;
            a.DaysOfWeek.fill(1);
        });
        GetNextZozod();
        return no;
    }

    // Ticks once a second from just after ten on `day` for a few seconds; what they fired.
    std::vector<FireZozodRequest> tickAtTen(core::DayNumber day, int seconds = 5) {
        std::vector<FireZozodRequest> all;
        clock.set({day, kTen + 1});
        for (int i = 0; i < seconds; ++i) {
            const std::vector<FireZozodRequest> requests = tick();
            all.insert(all.end(), requests.begin(), requests.end());
            clock.advance(core::kHundredthsPerSecond);
        }
        return all;
    }

    std::vector<std::string> entryTexts(std::int32_t no) {
        std::vector<std::string> texts;
        for (const ZozodLog& entry : logEntries())
            if (entry.ZozodNo == no)
                texts.insert(texts.begin(), entry.LogDesc.str());
        return texts;
    }

    // Points the test thread at another data folder without writing anything there.
    static void reopenAt(const std::filesystem::path& dataFolder) {
        DictionaryKill();
        ASSERT_TRUE(store::setDataFolder(dataFolder));
        DictionaryInit();
    }

    static long linesWith(const testing_support::CapturedLog& log, const std::string& text) {
        long count = 0;
        for (const std::string& line : log.lines())
            count += line.find(text) != std::string::npos;
        return count;
    }
};

const std::string kHeldLine = "Due alarms fire while their moves and log entries cannot be written";

TEST_F(HeldOccurrencesTest, AnotherProgramReadingTheFileNeitherDelaysNorQuestionsTheAlarm) {
    const std::int32_t no = dailyAtTen();
    testing_support::CapturedLog log;
    {
        OtherWriter reader(Access<Alarms>().path(), 0, Holding::Reading);
        ASSERT_TRUE(reader.holds());
        EXPECT_EQ(tickAtTen(kDay), (std::vector<FireZozodRequest>{{no, false}}));
        EXPECT_TRUE(errors->shown().empty());
        EXPECT_TRUE(errors->asked().empty());
        EXPECT_TRUE(told.empty()) << "a file read by another program passes by itself";
        EXPECT_EQ(alarm(no).NextZozodDate, kDay) << "nothing is written while it reads";
        EXPECT_EQ(reader.finish(), 0);
    }
    EXPECT_TRUE(tick().empty());
    EXPECT_EQ(alarm(no).NextZozodDate, kDay + 1);
    EXPECT_EQ(entryTexts(no), std::vector<std::string>{"Display Note"});
    EXPECT_EQ(linesWith(log, kHeldLine), 1);
}

TEST_F(HeldOccurrencesTest, OnAFullDiskADueAlarmFiresOnceTellsOnceAndIsWrittenWhenThereIsRoom) {
    testing_support::SmallDisk disk(512 * 1024);
    if (!disk.isTmpfs())
        GTEST_SKIP() << "needs a small tmpfs to fill, and this process may not mount one";
    DictionaryKill();
    openDataFolder(disk.path());
    const std::int32_t no = dailyAtTen();
    ASSERT_TRUE(logEntries().empty()); // the log file is there before the disk fills
    ASSERT_TRUE(disk.fill("filler")) << "the disk never filled";
    testing_support::CapturedLog log;

    EXPECT_EQ(tickAtTen(kDay), (std::vector<FireZozodRequest>{{no, false}}));
    ASSERT_EQ(told.size(), 1U);
    EXPECT_EQ(told[0].caption, "Alarms Not Saved");
    EXPECT_NE(told[0].text.find("disk is full"), std::string::npos) << told[0].text;
    EXPECT_TRUE(errors->shown().empty());
    const std::size_t linesAfterFiring = log.lines().size();
    EXPECT_EQ(linesWith(log, kHeldLine), 1);

    // The next day's occurrence comes from memory; nothing more is said or logged.
    EXPECT_EQ(tickAtTen(kDay + 1), (std::vector<FireZozodRequest>{{no, false}}));
    EXPECT_EQ(told.size(), 1U);
    EXPECT_EQ(log.lines().size(), linesAfterFiring);
    EXPECT_EQ(alarm(no).NextZozodDate, kDay);

    std::filesystem::remove(disk.file("filler"));
    EXPECT_TRUE(tick().empty());
    EXPECT_EQ(alarm(no).NextZozodDate, kDay + 2);
    EXPECT_EQ(entryTexts(no), (std::vector<std::string>{"Display Note", "Display Note"}));
    EXPECT_TRUE(tickAtTen(kDay + 1).empty()) << "never fired twice";
}

TEST_F(HeldOccurrencesTest, InAReadOnlyFolderDueAlarmsFireFromMemoryAndTheUserIsToldOnce) {
    const std::int32_t no = dailyAtTen();
    (void)logEntries();
    testing_support::ReadOnlyFolder readOnly(folder.path());
    if (!readOnly.holds())
        GTEST_SKIP() << "this process can write into any folder and may not mount a read-only view";
    reopenAt(readOnly.path());
    GetNextZozod();
    errors->clear(); // the openings said they read only

    EXPECT_EQ(tickAtTen(kDay), (std::vector<FireZozodRequest>{{no, false}}));
    EXPECT_EQ(tickAtTen(kDay + 1), (std::vector<FireZozodRequest>{{no, false}}));
    ASSERT_EQ(told.size(), 1U);
    EXPECT_EQ(told[0].caption, "Alarms Not Saved");
    EXPECT_TRUE(errors->shown().empty());
    EXPECT_EQ(alarm(no).NextZozodDate, kDay);
    reopenAt(folder.path());
}

TEST_F(HeldOccurrencesTest, AFileFoundDamagedWhileOpenIsNotWrittenAndItsAlarmsFireFromMemory) {
    const std::int32_t no = dailyAtTen();
    (void)logEntries();
    DictionaryKill();
    ASSERT_TRUE(testing_support::damageKeyPage(folder.file("ALARMS.tps"), Alarms::KeyImportedZozodNo));
    // As at the program's start: the files open first, and are checked beside it afterwards.
    store::putOffOpeningChecks();
    DictionaryInit();
    GetNextZozod();
    store::runPutOffOpeningChecks();
    ASSERT_EQ(errors->shown().size(), 1U);
    EXPECT_EQ(errors->shown()[0].title, "Damaged File");
    const std::string stored = folder.read("ALARMS.tps");

    EXPECT_EQ(tickAtTen(kDay), (std::vector<FireZozodRequest>{{no, false}}));
    EXPECT_EQ(tickAtTen(kDay + 1), (std::vector<FireZozodRequest>{{no, false}}));
    EXPECT_TRUE(folder.read("ALARMS.tps") == stored) << "nothing more is written into it";
    EXPECT_EQ(errors->shown().size(), 1U);
    EXPECT_TRUE(told.empty()) << "the damage was told already";
}

// A log that can take nothing more must not keep the alarm from its next date, or a one-off alarm would fire
// again at the next start: the alarm is moved on, its entry stays in memory.
TEST_F(HeldOccurrencesTest, ADamagedLogKeepsNoAlarmFromBeingMovedOn) {
    const std::int32_t no = dailyAtTen();
    (void)logEntries();
    DictionaryKill();
    ASSERT_TRUE(testing_support::damageKeyPage(folder.file("ALARMLOG.tps"), ZozodLog::KEYImportedRecId));
    store::putOffOpeningChecks();
    DictionaryInit();
    GetNextZozod();
    EXPECT_TRUE(logEntries().empty());
    store::runPutOffOpeningChecks();
    ASSERT_EQ(errors->shown().size(), 1U);

    EXPECT_EQ(tickAtTen(kDay), (std::vector<FireZozodRequest>{{no, false}}));
    EXPECT_EQ(alarm(no).NextZozodDate, kDay + 1);
    EXPECT_TRUE(logEntries().empty());
    EXPECT_TRUE(tickAtTen(kDay).empty());
    EXPECT_EQ(errors->shown().size(), 1U);
}

// The entry is in the commit that moves the alarm on: a crash right after the take (before Main runs the
// action) leaves the occurrence logged, and an entry that cannot be written keeps the move from the file.
TEST_F(HeldOccurrencesTest, TheTakeWritesTheFiringEntryWithTheMove) {
    const std::int32_t no = dailyAtTen();
    EXPECT_EQ(tickAtTen(kDay), (std::vector<FireZozodRequest>{{no, false}}));
    EXPECT_EQ(alarm(no).NextZozodDate, kDay + 1);
    ASSERT_EQ(entryTexts(no), std::vector<std::string>{"Display Note"});
    EXPECT_EQ(logEntries()[0].NextZozodDate, kDay + 1);
}

TEST_F(HeldOccurrencesTest, AnAlarmIsNotStoredMovedOnWhileItsEntryCannotBeWritten) {
    const std::int32_t no = dailyAtTen();
    (void)logEntries();
    {
        OtherWriter writer(Access<ZozodLog>().path(), 0);
        ASSERT_TRUE(writer.holds());
        EXPECT_EQ(tickAtTen(kDay), (std::vector<FireZozodRequest>{{no, false}}));
        EXPECT_EQ(alarm(no).NextZozodDate, kDay);
        EXPECT_EQ(writer.finish(), 0);
    }
    EXPECT_TRUE(tick().empty());
    EXPECT_EQ(alarm(no).NextZozodDate, kDay + 1);
    EXPECT_EQ(entryTexts(no), std::vector<std::string>{"Display Note"});
}

TEST_F(HeldOccurrencesTest, AnAlarmSavedWhileItsMoveWasHeldKeepsWhatWasSaved) {
    const std::int32_t no = dailyAtTen();
    {
        OtherWriter reader(Access<Alarms>().path(), 0, Holding::Reading);
        ASSERT_TRUE(reader.holds());
        EXPECT_EQ(tickAtTen(kDay), (std::vector<FireZozodRequest>{{no, false}}));
    }
    // The alarm form saves the alarm for noon, from what the file held.
    auto& alarms = Access<Alarms>();
    alarms.record().ZozodNo = no;
    ASSERT_EQ(alarms.fetch(Alarms::KeyZozodNo), store::Status::Ok);
    alarms.record().AtTime = makeTime(12, 0);
    ASSERT_EQ(alarms.change(), store::Status::Ok);

    EXPECT_TRUE(tick().empty());
    EXPECT_EQ(alarm(no).NextZozodDate, kDay);
    EXPECT_EQ(alarm(no).AtTime, makeTime(12, 0));
    EXPECT_EQ(entryTexts(no), std::vector<std::string>{"Display Note"}) << "the occurrence it took stays logged";
    clock.set({kDay, makeTime(12, 0, 1)});
    EXPECT_EQ(tick(), (std::vector<FireZozodRequest>{{no, false}}));
}

// The note of an alarm whose move is held keeps its size when it closes: the alarm is still moved on and
// never fires again for the occurrence it showed.
TEST_F(HeldOccurrencesTest, ANoteClosedWhileItsAlarmsMoveWasHeldKeepsItsSizeAndTheMove) {
    const std::int32_t no = dailyAtTen();
    {
        OtherWriter reader(Access<Alarms>().path(), 0, Holding::Reading);
        ASSERT_TRUE(reader.holds());
        EXPECT_EQ(tickAtTen(kDay, 1), (std::vector<FireZozodRequest>{{no, false}}));
    }
    EXPECT_TRUE(KeepNoteSize(no, 320, 180));

    EXPECT_TRUE(tick().empty());
    EXPECT_EQ(alarm(no).NextZozodDate, kDay + 1);
    EXPECT_EQ(alarm(no).LastWindowWidth, 320);
    EXPECT_EQ(alarm(no).LastWindowHeight, 180);
    EXPECT_EQ(entryTexts(no), std::vector<std::string>{"Display Note"});
    EXPECT_TRUE(tickAtTen(kDay).empty()) << "never fired twice";
}

} // namespace
