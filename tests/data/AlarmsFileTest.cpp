/*
 * Checks how the alarms file and the files that belong to an alarm number, order, refuse, change
 * and delete records. A test fills the record buffer behind Access<T>(), calls a method on it and
 * reads the result from the same buffer, so what one call leaves there counts for the next.
 * Relate<Alarms>() deletes the alarm in that buffer together with its children. Refusals are
 * checked twice, by the returned status and by the messages gathered in errors. A further thread
 * calls DictionaryInit before its first Access and DictionaryKill at its end, and works on a
 * buffer of its own.
 */
#include "tests/data/DataFolderFixture.h"

#include "data/Alarms.h"
#include "data/Backup.h"
#include "data/ZozodLog.h"
#include "data/ZozodRTF.h"
#include "data/ZozodWeb.h"
#include "data/ftpdata.h"
#include "platform/store/FileMessages.h"

#include <functional>
#include <limits>
#include <thread>

using store::Status;

namespace {

// Walks the key from its first record until next() returns anything but Ok. Each step reads into
// the shared Alarms buffer, so the caller's record is overwritten and has to be fetched again if
// it is still needed.
std::vector<std::int32_t> alarmsInScanOrder() {
    std::vector<std::int32_t> numbers;
    auto& alarms = Access<Alarms>();
    EXPECT_EQ(alarms.setOrder(Alarms::KEYNextZozodDateTime), Status::Ok);
    while (alarms.next() == Status::Ok)
        numbers.push_back(alarms.record().ZozodNo);
    return numbers;
}

// Takes the base class so that one loop serves every file. Like the scan above, it leaves the
// file's buffer changed.
int countOf(store::FileManagerBase& file, const char* key) {
    int count = 0;
    EXPECT_EQ(file.setOrder(key), Status::Ok);
    while (file.next() == Status::Ok)
        ++count;
    return count;
}

} // namespace

using AlarmsFile = DataFolderTest;

// The numbers 1 and 2 are followed by a 7 set by hand. The next alarm gets 8, and 3 to 6 stay
// unused.
TEST_F(AlarmsFile, NumbersFromOneAndTakesHighestPlusOneWithoutReusingGaps) {
    EXPECT_EQ(addAlarm(), 1);
    EXPECT_EQ(addAlarm(), 2);
    auto& alarms = Access<Alarms>();
    ASSERT_EQ(alarms.primeRecord(), Status::Ok);
    alarms.record().ZozodNo = 7;
    ASSERT_EQ(alarms.insert(), Status::Ok);
    EXPECT_EQ(addAlarm(), 8);
}

TEST_F(AlarmsFile, PrimingAddsTheAlarmAtOnceWithItsDefaults) {
    auto& alarms = Access<Alarms>();
    // Left in the buffer on purpose: the zero expected below shows that priming clears old values.
    alarms.record().FTPFgUpload = 1;
    ASSERT_EQ(alarms.primeRecord(), Status::Ok);
    EXPECT_TRUE(alarms.addedByNumbering());
    EXPECT_EQ(alarms.record().FTPFgUpload, 0);
    EXPECT_EQ(alarms.record().NextZozodDate, 0);
    // Only primeRecord has run, with no insert, and the scan already finds alarm 1.
    EXPECT_EQ(alarmsInScanOrder(), std::vector<std::int32_t>{1});
}

// The done alarm has the earliest date, 100, and still comes last, because the done flag is
// compared before the date. Day 200 follows with time 3 before time 9, then day 300.
TEST_F(AlarmsFile, ScanListsAlarmsNotDoneFirstThenByDateAndTime) {
    const auto doneEarly = addAlarm(100, 5, 1);
    const auto late = addAlarm(300, 1);
    const auto sameDayLater = addAlarm(200, 9);
    const auto sameDayEarlier = addAlarm(200, 3);
    EXPECT_EQ(alarmsInScanOrder(),
              (std::vector<std::int32_t>{sameDayEarlier, sameDayLater, late, doneEarly}));
}

TEST_F(AlarmsFile, PreviousReadsTheOrderBackwardsFromWhereTheReadStands) {
    const auto first = addAlarm(100, 1);
    const auto second = addAlarm(100, 2);
    const auto third = addAlarm(200, 1);
    auto& alarms = Access<Alarms>();
    alarms.record().FgDone = 0;
    alarms.record().NextZozodDate = 200;
    alarms.record().AtTime = 0;
    // No alarm has exactly these values. Date 200 with time 0 falls between the second alarm (100,
    // 2) and the third (200, 1), so previous() gives the second, then the first, then NotFound.
    ASSERT_EQ(alarms.setPosition(Alarms::KEYNextZozodDateTime), Status::Ok);
    ASSERT_EQ(alarms.previous(), Status::Ok);
    EXPECT_EQ(alarms.record().ZozodNo, second);
    ASSERT_EQ(alarms.previous(), Status::Ok);
    EXPECT_EQ(alarms.record().ZozodNo, first);
    EXPECT_EQ(alarms.previous(), Status::NotFound);
    // The backward reads have put other alarms into the buffer, so the key values are filled in
    // again before positioning.
    alarms.record().NextZozodDate = 200;
    alarms.record().AtTime = 0;
    ASSERT_EQ(alarms.setPosition(Alarms::KEYNextZozodDateTime), Status::Ok);
    ASSERT_EQ(alarms.next(), Status::Ok);
    EXPECT_EQ(alarms.record().ZozodNo, third);
}

// Both alarms get the same children, so the counts show what was deleted: one web page, two backup
// sources and one note remain, all of the kept alarm, while the FTP and log lines of both stay,
// two of each.
TEST_F(AlarmsFile, DeletingAnAlarmDeletesItsChildrenAndKeepsItsLogAndFtpLines) {
    const auto kept = addAlarm();
    const auto doomed = addAlarm();
    for (auto number : {kept, doomed}) {
        Access<ZozodWeb>().record() = ZozodWeb{number, "https://example.org"};
        ASSERT_EQ(Access<ZozodWeb>().insert(), Status::Ok);
        for (const char* source : {"/home/a", "/home/b"}) {
            Access<Backup>().record() = Backup{number, source, 0};
            ASSERT_EQ(Access<Backup>().insert(), Status::Ok);
        }
        Access<ZozodRTF>().record() = ZozodRTF{number, "{\\rtf1 note}"};
        ASSERT_EQ(Access<ZozodRTF>().insert(), Status::Ok);
        Access<ftpdata>().record() = ftpdata{number, "/srv", 0};
        ASSERT_EQ(Access<ftpdata>().insert(), Status::Ok);
        ASSERT_EQ(Access<ZozodLog>().primeRecord(), Status::Ok);
        Access<ZozodLog>().record().ZozodNo = number;
        ASSERT_EQ(Access<ZozodLog>().insert(), Status::Ok);
    }
    // deleteRecord works on the alarm in the buffer, so the doomed one is fetched first.
    Access<Alarms>().record().ZozodNo = doomed;
    ASSERT_EQ(Access<Alarms>().fetch(Alarms::KeyZozodNo), Status::Ok);
    ASSERT_EQ(Relate<Alarms>().deleteRecord(), Status::Ok);

    EXPECT_EQ(alarmsInScanOrder(), std::vector<std::int32_t>{kept});
    EXPECT_EQ(countOf(Access<ZozodWeb>(), ZozodWeb::KEYZozodNo), 1);
    EXPECT_EQ(countOf(Access<Backup>(), Backup::KEYZozodNoSource), 2);
    EXPECT_EQ(countOf(Access<ZozodRTF>(), ZozodRTF::KEYZozodNo), 1);
    EXPECT_EQ(countOf(Access<ftpdata>(), ftpdata::KEYZozodSourceType), 2);
    EXPECT_EQ(countOf(Access<ZozodLog>(), ZozodLog::KEYLogDateLogTime), 2);
    // A new alarm never takes the freed number, which the kept log entries still name, and inherits nothing.
    const auto added = addAlarm();
    // The doomed alarm was number 2 and the highest one left is 1, so counting from the remaining
    // records alone would give 2 again; 3 is expected.
    EXPECT_EQ(added, doomed + 1);
    for (const auto number : {doomed, added}) {
        Access<Backup>().record().ZozodNo = number;
        EXPECT_EQ(Access<Backup>().fetch(Backup::KEYZozodNoSource), Status::NotFound) << number;
    }
    EXPECT_TRUE(errors->shown().empty());
}

// One edit of a valid alarm and what change() should make of it. The message is compared only for
// a refused edit, so accepted cases leave it empty.
struct CheckCase {
    const char* name;
    // A plain function pointer, so the lambdas in the table cannot capture anything.
    void (*set)(Alarms&);
    bool accepted;
    store::FileMessage message;
};

// GoogleTest finds this function through the namespace of CheckCase, so the two must stay
// together; without it a failure would print the raw bytes of the struct.
void PrintTo(const CheckCase& check, std::ostream* out) {
    *out << check.name;
}

class AlarmValueChecks : public DataFolderTest, public ::testing::WithParamInterface<CheckCase> {};

// Starts from an alarm that is already stored and valid, so a refusal can come only from the field
// the case sets.
TEST_P(AlarmValueChecks, RefuseAnAlarmWithTheCheckMessageAndLeaveTheFileUnchanged) {
    auto& alarms = Access<Alarms>();
    ASSERT_EQ(alarms.primeRecord(), Status::Ok);
    ASSERT_EQ(alarms.insert(), Status::Ok);
    GetParam().set(alarms.record());
    const Status status = alarms.change();
    if (GetParam().accepted) {
        EXPECT_EQ(status, Status::Ok);
        EXPECT_TRUE(errors->shown().empty());
        return;
    }
    EXPECT_EQ(status, Status::CheckFailed);
    EXPECT_EQ(errors->shown(), std::vector<store::FileMessage>{GetParam().message});
    // Copied before the fetch, which replaces the refused values in the same buffer with the
    // stored ones.
    const Alarms edited = alarms.record();
    ASSERT_EQ(alarms.fetch(Alarms::KeyZozodNo), Status::Ok);
    // The three fields are folded into one number, so one comparison serves whichever field the
    // case set: an AutoSnooze of 5001 adds 500100 to the sum, and the stored record must not show
    // it.
    EXPECT_NE(alarms.record().RecurType + alarms.record().AutoSnooze * 100 + alarms.record().Action,
              edited.RecurType + edited.AutoSnooze * 100 + edited.Action);
}

// The limits are tried from both sides: recurrence type 15 passes and 16 fails, 5000 passes and
// 5001 fails. The action list has thirteen texts counted from 0, so 12 is the last and 13 is
// outside it. The names become test names and must be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Cases, AlarmValueChecks,
    ::testing::Values(
        CheckCase{"RecurTypeNotInRecTypes",
                  [](Alarms& a) { a.RecurType = 16; },
                  false,
                  {"Field contents error", "The value of ALM:RecurType must be found in the RecTypes file."}},
        CheckCase{"LastRecurType", [](Alarms& a) { a.RecurType = 15; }, true, {}},
        CheckCase{"AutoSnoozeAtTheTop", [](Alarms& a) { a.AutoSnooze = 5000; }, true, {}},
        CheckCase{"AutoSnoozeAboveTheTop",
                  [](Alarms& a) { a.AutoSnooze = 5001; },
                  false,
                  {"Range Error", "The value of ALM:AutoSnooze must be in range 0 .. 5000."}},
        CheckCase{
            "ActionOutOfTheList",
            [](Alarms& a) { a.Action = 13; },
            false,
            {"Value Error",
             "The value of ALM:Action must be in the list : 'Pop Up Message','Run Program','Play "
             "Sound','Send Email','Backup','Speak Message','Speak Time','FTP','Shutdown','Restart','Log "
             "Off','Open Document','Open Web Page'."}},
        CheckCase{
            "FirstFailureWins",
            [](Alarms& a) {
                // Action is set first, yet the message is about RecurType: the order of the checks
                // decides, not the order of the edits, and only one message is shown.
                a.Action = 13;
                a.RecurType = 16;
            },
            false,
            {"Field contents error", "The value of ALM:RecurType must be found in the RecTypes file."}}),
    [](const auto& info) { return std::string(info.param.name); });

// Alarm 3 itself is never added; inserting its web page does not ask for it. The message has to
// name the key with the file's prefix.
TEST_F(AlarmsFile, SecondWebPageOfOneAlarmIsADuplicateOfTheNamedKey) {
    auto& web = Access<ZozodWeb>();
    web.record() = ZozodWeb{3, "https://a.example"};
    ASSERT_EQ(web.insert(), Status::Ok);
    web.record() = ZozodWeb{3, "https://b.example"};
    EXPECT_EQ(web.insert(), Status::DuplicateKey);
    EXPECT_EQ(errors->shown(),
              (std::vector<store::FileMessage>{
                  {"Duplicate Key Error",
                   "Adding this record creates a duplicate entry for the key: ALW:KEYZozodNo"}}));
}

TEST_F(AlarmsFile, SecondNoteOfOneAlarmIsRefusedAndTheFirstStays) {
    auto& notes = Access<ZozodRTF>();
    notes.record() = ZozodRTF{4, "{\\rtf1 first}"};
    ASSERT_EQ(notes.insert(), Status::Ok);
    notes.record() = ZozodRTF{4, "{\\rtf1 second}"};
    EXPECT_EQ(notes.insert(), Status::DuplicateKey);
    // The text is emptied first, so what is compared below must have come from the file and not
    // from the refused record.
    notes.record() = ZozodRTF{4, ""};
    ASSERT_EQ(notes.fetch(ZozodRTF::KEYZozodNo), Status::Ok);
    EXPECT_EQ(notes.record().MemoStr, "{\\rtf1 first}");
}

// Taking a number and adding the record must be one step: if both threads could read the same
// highest number first, both would take the next one.
TEST_F(AlarmsFile, TwoThreadsPrimingAtOnceGetDifferentNumbers) {
    constexpr int kPerThread = 25;
    // Each thread fills only its own list, and they are read after both joins, so no lock is
    // needed.
    std::vector<std::int32_t> numbers[2];
    auto prime = [&](int thread) {
        DictionaryInit();
        for (int i = 0; i < kPerThread; ++i) {
            EXPECT_EQ(Access<Alarms>().primeRecord(), Status::Ok);
            numbers[thread].push_back(Access<Alarms>().record().ZozodNo);
        }
        DictionaryKill();
    };
    std::thread a(prime, 0), b(prime, 1);
    a.join();
    b.join();
    std::vector<std::int32_t> all = numbers[0];
    all.insert(all.end(), numbers[1].begin(), numbers[1].end());
    // Sorting puts equal numbers side by side, where adjacent_find would see them. The sizes then
    // show that all 50 alarms were numbered and that all 50 are in the file.
    std::sort(all.begin(), all.end());
    EXPECT_EQ(std::adjacent_find(all.begin(), all.end()), all.end());
    EXPECT_EQ(all.size(), 2u * kPerThread);
    EXPECT_EQ(alarmsInScanOrder().size(), 2u * kPerThread);
}

// The order is fixed by the join: this thread reads, the other one reads and changes, and only
// then does this thread try its own change against a record that is no longer the one it read.
TEST_F(AlarmsFile, ChangeIsRefusedAfterAnotherThreadChangedTheRecord) {
    const auto number = addAlarm(100, 1);
    auto& alarms = Access<Alarms>();
    alarms.record().ZozodNo = number;
    ASSERT_EQ(alarms.fetch(Alarms::KeyZozodNo), Status::Ok);

    std::thread other([number] {
        DictionaryInit();
        Access<Alarms>().record().ZozodNo = number;
        EXPECT_EQ(Access<Alarms>().fetch(Alarms::KeyZozodNo), Status::Ok);
        // This thread's buffer is its own: the first thread's read is not in it.
        Access<Alarms>().record().Note = "changed elsewhere";
        EXPECT_EQ(Access<Alarms>().change(), Status::Ok);
        DictionaryKill();
    });
    other.join();

    alarms.record().Note = "changed here";
    EXPECT_EQ(alarms.change(), Status::ChangedByOther);
    EXPECT_EQ(errors->shown(),
              (std::vector<store::FileMessage>{
                  {"Record Was Not Updated", "This record was changed by another station."}}));
    // The refusal also loads the other thread's version into the buffer. The edit made here is
    // lost and has to be made again, after which the second change is accepted.
    EXPECT_EQ(alarms.record().Note, "changed elsewhere");
    alarms.record().Note = "changed here";
    EXPECT_EQ(alarms.change(), Status::Ok);
}

// Priming has already put the alarm into the file, so cancelling means deleting it, along with any
// child added in the meantime.
TEST_F(AlarmsFile, CancellingAPrimedAlarmLeavesNothingOfIt) {
    const auto number = addAlarm();
    auto& alarms = Access<Alarms>();
    ASSERT_EQ(alarms.primeRecord(), Status::Ok);
    const auto primed = alarms.record().ZozodNo;
    Access<Backup>().record() = Backup{primed, "/home", 0};
    ASSERT_EQ(Access<Backup>().insert(), Status::Ok);
    // No fetch is needed: the primed alarm is still in the Alarms buffer, as the backup went
    // through a buffer of its own.
    ASSERT_EQ(Relate<Alarms>().deleteRecord(), Status::Ok);
    EXPECT_EQ(alarmsInScanOrder(), std::vector<std::int32_t>{number});
    EXPECT_EQ(countOf(Access<Backup>(), Backup::KEYZozodNoSource), 0);
}

// Each case sets a single field outside its range, and the message must name that field. A date of
// 0 is no fault, since priming leaves one and insert accepts it, so the first case uses -1.
TEST_F(AlarmsFile, DatesAndTimesOutsideTheCalendarAreRefusedSayingWhichField) {
    struct OutOfRange {
        std::function<void(Alarms&)> set;
        const char* text;
    } const cases[] = {
        {[](Alarms& a) { a.NextZozodDate = -1; },
         "The value of ALM:NextZozodDate must be in range 1 January 1801 to 31 December 9999."},
        {[](Alarms& a) { a.FromDate = core::kLastDay + 1; },
         "The value of ALM:FromDate must be in range 1 January 1801 to 31 December 9999."},
        {[](Alarms& a) { a.ToDate = std::numeric_limits<std::int32_t>::max(); },
         "The value of ALM:ToDate must be in range 1 January 1801 to 31 December 9999."},
        {[](Alarms& a) { a.AtTime = -5; }, "The value of ALM:AtTime must be in range 0:00 to 23:59:59.99."},
        {[](Alarms& a) { a.ToTime = core::kHundredthsPerDay + 1; },
         "The value of ALM:ToTime must be in range 0:00 to 23:59:59.99."},
    };
    // The starting alarm sits on the limits themselves, the first day and kHundredthsPerDay, while
    // the AtTime and ToTime cases lie below zero and one above that upper limit.
    const std::int32_t no = addAlarm(core::kFirstDay, core::kHundredthsPerDay);
    auto& alarms = Access<Alarms>();
    for (const auto& c : cases) {
        // Messages add up from case to case, so they are cleared here. The fetch then brings back
        // the stored values, or the bad field of the case before would still be in the buffer and
        // could be the one reported.
        errors->clear();
        alarms.record().ZozodNo = no;
        ASSERT_EQ(alarms.fetch(Alarms::KeyZozodNo), Status::Ok);
        c.set(alarms.record());
        EXPECT_EQ(alarms.change(), Status::CheckFailed) << c.text;
        EXPECT_EQ(errors->shown(), (std::vector<store::FileMessage>{{"Range Error", c.text}}));
    }
}
