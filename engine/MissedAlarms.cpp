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

// The first alarm of ALM:KEYNextZozodDateTime that has come and skips missed occurrences; a done alarm or
// one still to come ends the search. Alarms without a next date are passed over.
bool findNextSkippedAlarm(core::DateTime now) {
    auto& alarms = Access<Alarms>();
    Alarms& alarm = alarms.record();
    alarm.FgDone = 0;
    alarm.NextZozodDate = 1;
    alarm.AtTime = 0;
    if (alarms.setPosition(Alarms::KEYNextZozodDateTime) != store::Status::Ok)
        return false;
    while (alarms.next() == store::Status::Ok) {
        if (alarm.FgDone == 1 || !HasArrived(alarm.NextZozodDate, alarm.AtTime, now))
            return false;
        if (alarm.SkipMissedAlarms == 1)
            return true;
    }
    return false;
}

} // namespace

void CatchUpMissedAlarms() {
    const core::DateTime now = core::now();
    auto& alarms = Access<Alarms>();
    store::Transaction transaction = alarms.transaction();
    if (alarms.setOrder(Alarms::KeyZozodNo) != store::Status::Ok)
        return;
    while (alarms.next() == store::Status::Ok) {
        if (!catchesUp(alarms.record(), now))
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
    while (findNextSkippedAlarm(now)) {
        WriteZozodLog(kSkipMissedZozod);
        alarms.record().FgDone = 1;
        if (alarms.change() != store::Status::Ok)
            break;
        CalcNextZozodDate();
    }
    (void)logTransaction.commit();
    (void)alarmsTransaction.commit();
}
