// The start-up skip walk against the walk that takes one occurrence at a time from the top of the key: both
// must leave the same log entries, written in the same order, and the same alarms, whatever the mix.
#include "engine/MissedAlarms.h"

#include "data/Dictionary.h"
#include "data/Holidays.h"
#include "data/RecTypes.h"
#include "engine/CalcNextZozodDate.h"
#include "engine/DueTest.h"
#include "engine/NextOccurrence.h"
#include "engine/ZozodLogWriter.h"
#include "settings/Globals.h"
#include "tests/engine/EngineFixture.h"

#include <algorithm>
#include <map>
#include <random>
#include <thread>

namespace {

using core::makeDate;
using core::makeTime;

// The first alarm in key order that has come and skips is logged, marked done, written and moved on; then
// the search starts again from the top. A log entry or an alarm that cannot be written ends the walk.
void skipOneOccurrenceAtATime() {
    const core::DateTime now = core::now();
    auto& alarms = Access<Alarms>();
    store::Transaction alarmsTransaction = alarms.transaction();
    store::Transaction logTransaction = Access<ZozodLog>().transaction();
    // A reference to the file's own record: next fills it, and change writes back what it holds.
    Alarms& alarm = alarms.record();
    for (;;) {
        // The search starts at the lowest key of an alarm not done that has a date. Starting at
        // date 1 leaves out alarms whose next date is 0.
        alarm.FgDone = 0;
        alarm.NextZozodDate = 1;
        alarm.AtTime = 0;
        if (alarms.setPosition(Alarms::KEYNextZozodDateTime) != store::Status::Ok)
            break;
        bool found = false;
        while (!found && alarms.next() == store::Status::Ok) {
            // The key runs by done flag, then date and time, so after the first done or future
            // alarm no missed one can follow.
            if (alarm.FgDone == 1 || !HasArrived(alarm.NextZozodDate, alarm.AtTime, now))
                break;
            found = alarm.SkipMissedAlarms == 1;
        }
        // The entry is written while the record still holds the missed date and time. If it is
        // refused, the alarm has not been touched yet.
        if (!found || !WriteZozodLog(kSkipMissedZozod))
            break;
        // Marked done before the move: a one-time alarm, which does not move, stays done and is
        // not found again. For the others the move clears the flag.
        alarm.FgDone = 1;
        if (alarms.change() != store::Status::Ok)
            break;
        if (MoveToNextOccurrence(alarm) != Advance::Unchanged)
            (void)alarms.change();
    }
    (void)logTransaction.commit();
    (void)alarmsTransaction.commit();
}

// Puts each column of a record and its position into one text, so that two walks can be compared
// field by field and a failure shows which column differs.
template <class Rec> std::string describe(const Rec& record, std::int64_t position) {
    const auto& layout = Rec::layout();
    std::vector<store::Value> values;
    layout.toValues(record, values);
    std::string text = "#" + std::to_string(position);
    for (int column = 0; column < layout.columnCount(); ++column)
        text += " " + layout.columnName(column) + "=" + store::asText(values[column]);
    return text;
}

// What a walk leaves behind, as text; the two walks compared must agree in all three lists.
struct Outcome {
    std::vector<std::string> log; // in the order written
    std::vector<std::string> alarms;
    // Only the messages shown during this walk, not earlier ones.
    std::vector<store::FileMessage> messages;
};

// The date and time an alarm is saved with, and the changes made to its record before it is saved.
struct AlarmSpec {
    core::DateTime at;
    std::function<void(Alarms&)> shape;
};

// A starting state described as data, so that the same one can be built twice, in two separate
// data folders.
struct Scenario {
    std::string name;
    std::vector<AlarmSpec> alarms;
    std::vector<core::DayNumber> holidays;
    std::function<void(Globals&)> settings = {};
    int oldLogEntries = 0; // 40 days old when the walk starts
    // Types taken out of RecTypes after the alarms are saved.
    std::vector<std::uint16_t> missingTypes;
};

void PrintTo(const Scenario& scenario, std::ostream* out) {
    *out << scenario.name;
}

const core::DateTime kStart = EngineTest::kStart;

// A negative count gives a day in the future: -1 is tomorrow.
core::DateTime daysAgo(int days, core::TimeValue time) {
    return {kStart.date - days, time};
}

std::function<void(Alarms&)> recurring(int type, int count, std::uint8_t skip = 1,
                                       const std::function<void(Alarms&)>& more = {}) {
    // Captures by value, since the function runs only when the alarm is saved, long after the
    // arguments are gone.
    return [=](Alarms& a) {
        a.RecurType = type;
        a.RecurValue = static_cast<std::int16_t>(count);
        a.SkipMissedAlarms = skip;
        // Runs last, so it can override the fields set above.
        if (more)
            more(a);
    };
}

// The position in the list is the alarm's number, counted from 1, and the last test in the file
// names alarms by it. A row put in anywhere but at the end shifts those numbers.
Scenario mixedAlarms() {
    Scenario s;
    s.name = "MixedAlarms";
    // These are May's day 10 and its last day, the very days the type 13 and type 15 alarms below
    // ask for.
    s.holidays = {makeDate(5, 10, 2023), makeDate(5, 31, 2023)};
    s.alarms = {
        {daysAgo(1, makeTime(9, 0)), recurring(1, 7)},
        {daysAgo(1, makeTime(9, 0)), recurring(1, 14)}, // meets the one above every 14 minutes
        {daysAgo(2, makeTime(8, 30)), recurring(2, 1)},
        {daysAgo(20, makeTime(9, 0)), recurring(3, 1, 1, [](Alarms& a) { a.ToDate = kStart.date; })},
        {daysAgo(10, makeTime(10, 0)), recurring(3, 1, 1, [](Alarms& a) { a.ToDate = kStart.date - 4; })},
        {daysAgo(63, makeTime(12, 0)), recurring(4, 1, 1, [](Alarms& a) { a.DaysOfWeek.fill(1); })},
        {{makeDate(11, 10, 2022), makeTime(7, 0)},
         recurring(13, 1, 1, [](Alarms& a) { a.OnOrAfterDayNumber = 10; })},
        {{makeDate(12, 30, 2022), makeTime(7, 0)}, recurring(15, 1)},
        {daysAgo(5, makeTime(8, 15)),
         recurring(1, 45, 1, [](Alarms& a) { a.DaysOfWeek = {1, 1, 1, 1, 1, 0, 0}; })},
        {daysAgo(5, makeTime(9, 0)), recurring(3, 1, 0)}, // due, but fires instead of skipping
        {{0, makeTime(9, 0)}, recurring(3, 1, 1, [](Alarms& a) { a.FromDate = kStart.date - 3; })},
        {daysAgo(2, makeTime(9, 0)), recurring(3, 1, 1, [](Alarms& a) { a.FgDone = 1; })},
        {daysAgo(-1, makeTime(9, 0)), recurring(3, 1)},
        {daysAgo(1, makeTime(18, 0)), recurring(0, 0)},
        {daysAgo(2, makeTime(6, 0)), recurring(2, 6, 1,
                                               [](Alarms& a) {
                                                   a.FgConditional = 1;
                                                   a.WatchFile = "/nonexistent-belltide-folder/watched.txt";
                                                   // Stamps and size that do not fit a file that does
                                                   // not exist, so a baseline taken anew shows as a
                                                   // change.
                                                   a.WatchFileLastDateStamp = 5;
                                                   a.WatchFileLastTimeStamp = 6;
                                                   a.WatchFileLastSize = 7;
                                               })},
    };
    return s;
}

// No other alarm comes between its occurrences, so it reaches its end date in one stretch.
Scenario endsWithoutInterruption() {
    Scenario s;
    s.name = "EndsWithoutInterruption";
    // Eleven occurrences in a row, from ten days ago to today's 09:00, with the watched file's
    // baseline to be renewed on the way.
    s.alarms = {{daysAgo(10, makeTime(9, 0)), recurring(3, 1, 1, [](Alarms& a) {
                     a.ToDate = kStart.date;
                     a.FgConditional = 1;
                     a.WatchFile = "/nonexistent-belltide-folder/watched.txt";
                     a.WatchFileLastSize = 7;
                 })}};
    return s;
}

Scenario logPurgedWhileWalking() {
    Scenario s;
    s.name = "LogPurgedWhileWalking";
    s.alarms = {{daysAgo(1, makeTime(10, 0)), recurring(2, 1)}};
    // The 150 old entries are 40 days old, past this limit of 30, so they are due for removal
    // while new entries are being written.
    s.settings = [](Globals& g) { g.settings.MaxDaysInLog = 30; };
    s.oldLogEntries = 150;
    return s;
}

Scenario loggingTurnedOff() {
    Scenario s;
    s.name = "LoggingTurnedOff";
    s.alarms = {{daysAgo(1, makeTime(10, 0)), recurring(2, 1)},
                {daysAgo(3, makeTime(9, 0)), recurring(3, 1)}};
    s.settings = [](Globals& g) { g.settings.FgDoNotLogAlarms = 1; };
    return s;
}

// The first alarm's log entry is refused, which ends the walk before the second alarm.
Scenario typeMissingFromRecTypes() {
    Scenario s;
    s.name = "TypeMissingFromRecTypes";
    // The type 14 alarm is the earlier by far, so the walk reaches it first.
    s.alarms = {{daysAgo(200, makeTime(7, 0)), recurring(14, 1)},
                {daysAgo(3, makeTime(9, 0)), recurring(3, 1)}};
    s.missingTypes = {14};
    return s;
}

// Alarms of every type with counts, start days and times drawn so that many meet at one time.
Scenario randomMix(unsigned seed) {
    // The same seed gives the same draws within a run, so a failing scenario can be repeated by
    // its name.
    std::mt19937 draw(seed);
    const auto pick = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(draw); };
    Scenario s;
    s.name = "Random" + std::to_string(seed);
    for (int i = 0; i < 12; ++i) {
        const int type = pick(0, 15);
        const int count = type == 1 ? pick(1, 12) * 5 : pick(1, 3);
        // How many days back an alarm may start, kept shorter for frequent types to limit the
        // entries. Every 5 minutes from midnight to noon gives 145 of them; hourly from midnight
        // four days ago gives 109.
        const int reach = type == 1 ? 0 : type == 2 ? 4 : type <= 4 ? 60 : 400;
        // Times fall on quarter hours only, which makes several alarms share one moment and tests
        // the order among equals.
        const core::DateTime at{kStart.date - pick(0, reach),
                                pick(0, 23) * core::kHundredthsPerHour +
                                    pick(0, 3) * 15 * core::kHundredthsPerMinute};
        std::array<store::Decimal<1, 0>, 7> days{};
        for (auto& day : days)
            day = pick(0, 2) == 0 ? 0 : 1;
        // One alarm in four has an end date within the last five days or today, so it may end in
        // the middle of the walk.
        const std::int32_t toDate = pick(0, 3) == 0 ? kStart.date - pick(0, 5) : makeDate(12, 31, 2099);
        const std::uint8_t done = pick(0, 9) == 0 ? 1 : 0;
        const bool primed = pick(0, 19) == 0;
        const auto dayNumber = static_cast<std::uint16_t>(pick(0, 31));
        const std::uint8_t skip = pick(0, 4) == 0 ? 0 : 1;
        s.alarms.push_back(
            {primed ? core::DateTime{0, at.time} : at, recurring(type, count, skip, [=](Alarms& a) {
                 // Keeps the drawn date even when the next date was set to 0 above.
                 a.FromDate = at.date;
                 a.DaysOfWeek = days;
                 a.OnOrAfterDayNumber = dayNumber;
                 a.FgDone = done;
                 a.ToDate = toDate;
             })});
    }
    return s;
}

std::vector<Scenario> scenarios() {
    std::vector<Scenario> all{mixedAlarms(), endsWithoutInterruption(), logPurgedWhileWalking(),
                              loggingTurnedOff(), typeMissingFromRecTypes()};
    for (unsigned seed = 1; seed <= 8; ++seed)
        all.push_back(randomMix(seed));
    return all;
}

// Holds the building and reading apart from the parameters, so that both the comparison and the
// plain test at the end can use it.
class SkipWalkTest : public EngineTest {
protected:
    void build(const Scenario& scenario) {
        // Settings come first, so they are in force before anything is saved.
        if (scenario.settings)
            scenario.settings(*lockGlobals());
        for (const AlarmSpec& spec : scenario.alarms)
            addAlarm(spec.at, spec.shape);
        auto& holidays = Access<Holidays>();
        for (const core::DayNumber day : scenario.holidays) {
            holidays.record() = Holidays{day, "holiday"};
            ASSERT_EQ(holidays.insert(), store::Status::Ok);
        }
        auto& log = Access<ZozodLog>();
        for (int i = 0; i < scenario.oldLogEntries; ++i) {
            ASSERT_EQ(log.primeRecord(), store::Status::Ok);
            log.record().LogDate = kStart.date - 40;
            // Each entry is a hundredth of a second after the one before, which gives every one
            // its own place in the date and time key.
            log.record().LogTime = makeTime(8, 0) + i;
            ASSERT_EQ(log.insert(), store::Status::Ok);
        }
        auto& recTypes = Access<RecTypes>();
        for (const std::uint16_t type : scenario.missingTypes) {
            recTypes.record().RECTYPECODE = type;
            ASSERT_EQ(recTypes.fetch(RecTypes::KeyRecType), store::Status::Ok);
            ASSERT_EQ(recTypes.deleteRecord(), store::Status::Ok);
        }
    }

    std::vector<std::string> alarmsNow() {
        std::vector<std::string> found;
        auto& alarms = Access<Alarms>();
        EXPECT_EQ(alarms.setOrder(Alarms::KeyZozodNo), store::Status::Ok);
        while (alarms.next() == store::Status::Ok)
            found.push_back(describe(alarms.record(), alarms.position()));
        return found;
    }

    // Runs the walk as Main would at start, on a thread whose file objects have read nothing yet.
    Outcome walkWith(const Scenario& scenario, void (*walk)()) {
        build(scenario);
        // The error list goes on through both walks of a test, so its length is noted here and
        // only what is added later is taken.
        const std::size_t shownBefore = errors->shown().size();
        std::thread([walk] {
            DictionaryInit();
            walk();
            DictionaryKill();
        }).join();
        Outcome outcome;
        outcome.alarms = alarmsNow();
        std::vector<std::pair<std::int64_t, std::string>> entries;
        auto& log = Access<ZozodLog>();
        EXPECT_EQ(log.setOrder(ZozodLog::KEYLogDateLogTime), store::Status::Ok);
        while (log.next() == store::Status::Ok)
            entries.emplace_back(log.position(), describe(log.record(), log.position()));
        // The clock stands still during a walk, so date and time cannot tell the entries apart.
        // Sorting by position brings back the order in which they were written.
        std::sort(entries.begin(), entries.end());
        for (auto& entry : entries)
            outcome.log.push_back(std::move(entry.second));
        const std::vector<store::FileMessage> shown = errors->shown();
        outcome.messages.assign(shown.begin() + static_cast<long>(shownBefore), shown.end());
        return outcome;
    }

    // The second walk gets a folder of its own, so nothing the first one wrote can reach it.
    testing_support::TempDataFolder secondFolder;
};

class SkipWalk : public SkipWalkTest, public ::testing::WithParamInterface<Scenario> {};

TEST_P(SkipWalk, LeavesTheLogAndTheAlarmsOfTheWalkOneOccurrenceAtATime) {
    const Outcome oneAtATime = walkWith(GetParam(), skipOneOccurrenceAtATime);
    // The files of the first folder are closed before the second is opened; walkWith then builds
    // the scenario there again from the start.
    DictionaryKill();
    openDataFolder(secondFolder.path());
    const Outcome walked = walkWith(GetParam(), SkipMissedAlarmsAtStart);

    // The texts include positions, so the walks must agree on where each entry was stored as well
    // as on what it says.
    EXPECT_EQ(walked.log, oneAtATime.log);
    EXPECT_EQ(walked.alarms, oneAtATime.alarms);
    EXPECT_EQ(walked.messages, oneAtATime.messages);
}

INSTANTIATE_TEST_SUITE_P(Scenarios, SkipWalk, ::testing::ValuesIn(scenarios()),
                         [](const auto& info) { return info.param.name; });

// Holds the one-at-a-time rule itself to what a user expects of the mixed alarms.
TEST_F(SkipWalkTest, MixedAlarmsAreLoggedEarliestOccurrenceFirstAndLeftWithNothingMissed) {
    const Scenario scenario = mixedAlarms();
    build(scenario);
    const std::vector<std::string> before = alarmsNow();
    // Called on this thread, since only its results matter here and not a comparison with another
    // walk.
    SkipMissedAlarmsAtStart();
    const std::vector<std::string> after = alarmsNow();

    // All entries carry the one clock time, so newest first is last written first.
    std::vector<ZozodLog> log = logEntries();
    std::reverse(log.begin(), log.end());
    ASSERT_FALSE(log.empty());
    std::map<std::int32_t, int> entriesOfAlarm;
    for (std::size_t i = 0; i < log.size(); ++i) {
        EXPECT_EQ(log[i].LogDesc, "Skip Missed Zozod");
        ++entriesOfAlarm[log[i].ZozodNo];
        if (i > 0) {
            // Occurrences may share a time, as the 7 and 14 minute alarms do, hence not strictly
            // later.
            EXPECT_LE((Occurrence{log[i - 1].NextZozodDate, log[i - 1].AtTime}),
                      (Occurrence{log[i].NextZozodDate, log[i].AtTime}))
                << "entry " << i;
        }
    }
    // From 09:00 to 12:00 the next day is 1620 minutes; 1620 / 7 is 231 whole steps, and the first
    // occurrence makes 232.
    EXPECT_EQ(entriesOfAlarm[1], 232) << "every 7 minutes from yesterday 09:00 to 12:00 today";
    EXPECT_EQ(entriesOfAlarm[4], 21) << "daily for 20 days and today, its last day";
    // Seven days lie between its start and its end date, but after the first entry the alarm is
    // ended, and the other six leave none.
    EXPECT_EQ(entriesOfAlarm[5], 1) << "its end date had passed";
    EXPECT_EQ(entriesOfAlarm[14], 1) << "once only";

    const Alarms sevenMinutes = alarm(1);
    // The step after the last missed one: 232 * 7 = 1624 minutes after 09:00 yesterday, which is
    // 12:04.
    EXPECT_EQ((Occurrence{sevenMinutes.NextZozodDate, sevenMinutes.AtTime}),
              (Occurrence{kStart.date, makeTime(12, 4)}));
    EXPECT_EQ(alarm(4).FgDone, 1);
    EXPECT_EQ(alarm(5).FgDone, 1);
    // It was saved as 7; the watched file does not exist, so its size is taken as 0.
    EXPECT_EQ(alarm(15).WatchFileLastSize, 0) << "a new baseline at each occurrence";
    // In this order: one that does not skip, one without a next date, one already done and one due
    // tomorrow. The list counts from 0 and the alarms from 1.
    for (const std::size_t untouched : {10, 11, 12, 13})
        EXPECT_EQ(after[untouched - 1], before[untouched - 1]) << "alarm " << untouched;
    for (std::int32_t no = 1; no <= static_cast<std::int32_t>(scenario.alarms.size()); ++no) {
        const Alarms a = alarm(no);
        // Leaves out alarms that fire instead of skipping, those that are over and those without a
        // next date; the rest must lie after the present.
        if (a.SkipMissedAlarms == 1 && a.FgDone == 0 && a.NextZozodDate != 0) {
            EXPECT_FALSE(HasArrived(a.NextZozodDate, a.AtTime, kStart)) << "alarm " << no;
        }
    }
}

} // namespace
