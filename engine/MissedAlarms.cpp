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

#include <compare>
#include <optional>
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

// The alarm the walk logs next: the first in key order that has come and skips missed occurrences. It stays
// first until it moves past the next such alarm, if there is one.
struct SkipTurn {
    std::int32_t zozodNo = 0;
    std::optional<KeyPlace> nextSkipper;
};

// A done alarm or one still to come ends the search; alarms without a next date are passed over.
std::optional<SkipTurn> findSkipTurn(core::DateTime now) {
    auto& alarms = Access<Alarms>();
    Alarms& alarm = alarms.record();
    alarm.FgDone = 0;
    alarm.NextZozodDate = 1;
    alarm.AtTime = 0;
    if (alarms.setPosition(Alarms::KEYNextZozodDateTime) != store::Status::Ok)
        return std::nullopt;
    std::optional<SkipTurn> turn;
    while (alarms.next() == store::Status::Ok) {
        if (alarm.FgDone == 1 || !HasArrived(alarm.NextZozodDate, alarm.AtTime, now))
            break;
        if (alarm.SkipMissedAlarms != 1)
            continue;
        if (turn) {
            turn->nextSkipper = KeyPlace{alarm.NextZozodDate, alarm.AtTime, alarms.position()};
            break;
        }
        turn = SkipTurn{alarm.ZozodNo, std::nullopt};
    }
    return turn;
}

// Logs and moves on the alarm in the buffer, one occurrence at a time, for as long as it keeps its turn. The
// first occurrence is marked done and written at once, so a write the file refuses ends the walk right after
// that occurrence's log entry; the alarm is written once more when it has moved. False ends the walk.
bool skipTurn(const SkipTurn& turn, core::DateTime now) {
    auto& alarms = Access<Alarms>();
    Alarms& alarm = alarms.record();
    WriteZozodLog(kSkipMissedZozod);
    alarm.FgDone = 1;
    if (alarms.change() != store::Status::Ok)
        return false;
    bool moved = false;
    while (MoveToNextOccurrence(alarm) != Advance::Unchanged) {
        moved = true;
        const KeyPlace place{alarm.NextZozodDate, alarm.AtTime, alarms.position()};
        if (alarm.FgDone == 1 || !HasArrived(place.date, place.time, now) ||
            (turn.nextSkipper && place > *turn.nextSkipper))
            break;
        WriteZozodLog(kSkipMissedZozod);
        alarm.FgDone = 1;
    }
    if (moved)
        (void)alarms.change();
    return true;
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
    while (const std::optional<SkipTurn> turn = findSkipTurn(now)) {
        alarms.record().ZozodNo = turn->zozodNo;
        if (alarms.fetch(Alarms::KeyZozodNo) != store::Status::Ok || !skipTurn(*turn, now))
            break;
    }
    (void)logTransaction.commit();
    (void)alarmsTransaction.commit();
}
