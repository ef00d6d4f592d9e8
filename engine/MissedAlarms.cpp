#include "engine/MissedAlarms.h"

#include "data/Alarms.h"
#include "data/Dictionary.h"
#include "data/ZozodLog.h"
#include "engine/CalcNextZozodDate.h"
#include "engine/DueTest.h"
#include "engine/FileCondition.h"
#include "engine/HolidayOrWeekend.h"
#include "engine/NextOccurrence.h"
#include "engine/ZozodLogWriter.h"
#include "platform/core/Clock.h"
#include "platform/store/DataFolder.h"

#include <algorithm>
#include <compare>
#include <functional>
#include <optional>
#include <queue>
#include <string>
#include <vector>

namespace {

bool catchesUp(const Alarms& alarm, core::DateTime now) {
    return alarm.FromDate != 0 && alarm.NextZozodDate != 0 && alarm.FgDone != 1 &&
           HasArrived(alarm.NextZozodDate, alarm.AtTime, now) && alarm.SkipMissedAlarms != 1 &&
           alarm.RecurType != 0 && alarm.RecurValue != 0;
}

// Walks the occurrences in memory and writes the alarm once: it ends up as the last step of the walk left it
// (with that step's baseline), standing at the latest occurrence that has come, not done.
void catchUp(Alarms& alarm, core::DateTime now) {
    Occurrence latest;
    do {
        latest = {alarm.NextZozodDate, alarm.AtTime};
        AdvanceToNextOccurrence(alarm, now, IsHolidayOrWeekend);
    } while (alarm.FgDone != 1 && HasArrived(alarm.NextZozodDate, alarm.AtTime, now));
    if (alarm.FgConditional == 1)
        takeBaseline(alarm, currentStamp(alarm, store::dataFolder()));
    alarm.NextZozodDate = latest.date;
    alarm.AtTime = latest.time;
    alarm.FgDone = 0;
}

// Only alarms not done whose occurrence has come can catch up, and they lead ALM:KEYNextZozodDateTime: the
// look stops at the first alarm still to come instead of reading every alarm at each start. The numbers are
// taken first, so moving an alarm never shifts the rows still to be read.
std::vector<std::int32_t> arrivedAlarmsThatCatchUp(core::DateTime now) {
    auto& alarms = Access<Alarms>();
    Alarms& alarm = alarms.record();
    alarm.FgDone = 0;
    alarm.NextZozodDate = 1;
    alarm.AtTime = 0;
    std::vector<std::int32_t> arrived;
    if (alarms.setPosition(Alarms::KEYNextZozodDateTime) != store::Status::Ok)
        return arrived;
    while (alarms.next() == store::Status::Ok && alarm.FgDone != 1 &&
           HasArrived(alarm.NextZozodDate, alarm.AtTime, now))
        if (catchesUp(alarm, now))
            arrived.push_back(alarm.ZozodNo);
    return arrived;
}

// A place in ALM:KEYNextZozodDateTime among the alarms not done; alarms at one date and time follow the
// order of their record positions.
struct KeyPlace {
    core::DayNumber date = 0;
    core::TimeValue time = 0;
    std::int64_t position = 0;
    friend auto operator<=>(const KeyPlace&, const KeyPlace&) = default;
};

struct Skipper {
    KeyPlace place;
    std::int32_t zozodNo = 0;
    // Occurrences passed over without an entry of their own before the first one logged.
    std::int64_t leftOut = 0;
    bool operator>(const Skipper& other) const { return place > other.place; }
};

// The skipping alarms whose turn has come, earliest place first. Every alarm is read once: a turn takes the
// first of them and puts it back at its new place, so the walk costs a logarithm per turn, not a rescan.
using SkipQueue = std::priority_queue<Skipper, std::vector<Skipper>, std::greater<>>;

// How many of the alarm's occurrences that have come are left unlogged: all but the newest kMostEntries.
std::int64_t occurrencesLeftOut(Alarms alarm, core::DateTime now) {
    std::int64_t occurrences = 0;
    do {
        ++occurrences;
        alarm.FgDone = 1;
    } while (AdvanceToNextOccurrence(alarm, now, IsHolidayOrWeekend) == Advance::Moved &&
             HasArrived(alarm.NextZozodDate, alarm.AtTime, now));
    return std::max<std::int64_t>(0, occurrences - kMostSkipEntries);
}

// The skipping alarms that have come, read once in key order: a done alarm or one still to come ends the
// read; alarms without a next date are passed over. A failed read ends the walk (it has been reported).
std::optional<SkipQueue> findSkippers(core::DateTime now) {
    auto& alarms = Access<Alarms>();
    Alarms& alarm = alarms.record();
    alarm.FgDone = 0;
    alarm.NextZozodDate = 1;
    alarm.AtTime = 0;
    if (alarms.setPosition(Alarms::KEYNextZozodDateTime) != store::Status::Ok)
        return std::nullopt;
    SkipQueue skippers;
    store::Status status;
    while ((status = alarms.next()) == store::Status::Ok) {
        if (alarm.FgDone == 1 || !HasArrived(alarm.NextZozodDate, alarm.AtTime, now))
            break;
        if (alarm.SkipMissedAlarms == 1)
            skippers.push({{alarm.NextZozodDate, alarm.AtTime, alarms.position()},
                           alarm.ZozodNo,
                           occurrencesLeftOut(alarm, now)});
    }
    if (status != store::Status::Ok && status != store::Status::NotFound)
        return std::nullopt;
    return skippers;
}

// Moves the alarm in the buffer over the occurrences left out and logs one entry that says how many.
bool passOverLeftOut(std::int64_t leftOut, core::DateTime now) {
    auto& alarms = Access<Alarms>();
    Alarms& alarm = alarms.record();
    for (std::int64_t i = 0; i < leftOut; ++i) {
        alarm.FgDone = 1;
        if (AdvanceToNextOccurrence(alarm, now, IsHolidayOrWeekend) != Advance::Moved)
            break;
    }
    if (alarm.FgConditional == 1)
        takeBaseline(alarm, currentStamp(alarm, store::dataFolder()));
    return WriteZozodLog(std::string(kSkipMissedZozod) + ": " + std::to_string(leftOut) + " earlier not logged") &&
           alarms.change() == store::Status::Ok;
}

// Logs and moves on the alarm in the buffer, one occurrence at a time, for as long as it keeps its turn (until
// it passes `next`, the place of the next skipping alarm). The first occurrence is marked done and written at
// once, so a write the file refuses ends the walk right after that occurrence's log entry; the alarm is
// written once more when it has moved. False ends the walk.
bool skipTurn(const std::optional<KeyPlace>& next, core::DateTime now) {
    auto& alarms = Access<Alarms>();
    Alarms& alarm = alarms.record();
    if (!WriteZozodLog(kSkipMissedZozod))
        return false;
    alarm.FgDone = 1;
    if (alarms.change() != store::Status::Ok)
        return false;
    bool moved = false;
    while (MoveToNextOccurrence(alarm) != Advance::Unchanged) {
        moved = true;
        const KeyPlace place{alarm.NextZozodDate, alarm.AtTime, alarms.position()};
        if (alarm.FgDone == 1 || !HasArrived(place.date, place.time, now) || (next && place > *next))
            break;
        if (!WriteZozodLog(kSkipMissedZozod))
            return false;
        alarm.FgDone = 1;
    }
    return !moved || alarms.change() == store::Status::Ok;
}

} // namespace

void CatchUpMissedAlarms() {
    const core::DateTime now = core::now();
    auto& alarms = Access<Alarms>();
    store::Transaction transaction = alarms.transaction();
    for (const std::int32_t zozodNo : arrivedAlarmsThatCatchUp(now)) {
        alarms.record().ZozodNo = zozodNo;
        if (alarms.fetch(Alarms::KeyZozodNo) != store::Status::Ok)
            continue;
        catchUp(alarms.record(), now);
        (void)alarms.change();
    }
    (void)transaction.commit();
}

void SkipMissedAlarmsAtStart() {
    const core::DateTime now = core::now();
    auto& alarms = Access<Alarms>();
    store::Transaction alarmsTransaction = alarms.transaction();
    store::Transaction logTransaction = Access<ZozodLog>().transaction();
    std::optional<SkipQueue> skippers = findSkippers(now);
    while (skippers && !skippers->empty()) {
        const Skipper turn = skippers->top();
        skippers->pop();
        alarms.record().ZozodNo = turn.zozodNo;
        if (alarms.fetch(Alarms::KeyZozodNo) != store::Status::Ok)
            break;
        const std::optional<KeyPlace> next =
            skippers->empty() ? std::nullopt : std::optional<KeyPlace>(skippers->top().place);
        const bool walked = turn.leftOut > 0 ? passOverLeftOut(turn.leftOut, now) : skipTurn(next, now);
        if (!walked)
            break;
        const Alarms& alarm = alarms.record();
        if (alarm.FgDone != 1 && HasArrived(alarm.NextZozodDate, alarm.AtTime, now))
            skippers->push({{alarm.NextZozodDate, alarm.AtTime, alarms.position()}, turn.zozodNo, 0});
    }
    (void)logTransaction.commit();
    (void)alarmsTransaction.commit();
}
