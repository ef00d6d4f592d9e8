#include "engine/CheckAlarms.h"

#include "data/Alarms.h"
#include "data/Dictionary.h"
#include "engine/CalcNextZozodDate.h"
#include "engine/DueTest.h"
#include "engine/EngineLock.h"
#include "engine/FileCondition.h"
#include "engine/GetNextZozod.h"
#include "engine/ZozodLogWriter.h"
#include "platform/core/Clock.h"
#include "platform/core/ProgramLog.h"
#include "platform/store/DataFolder.h"
#include "platform/store/Sqlite.h"
#include "settings/Globals.h"

namespace {

bool nextIsDue(core::DateTime now) {
    auto g = lockGlobals();
    return IsDue(g->NextZozodDate, g->NextZozodTime, now);
}

// At the end of a snooze-all the alarms that came due meanwhile wait their turn like any other, from the
// next alarm read afresh; the snooze-all itself moves no alarm.
void endSnoozeAllIfDue(core::DateTime now) {
    auto g = lockGlobals();
    if (!IsDue(g->SnoozeAllUntilDate, g->SnoozeAllUntilTime, now))
        return;
    g->SnoozeAllUntilDate = 0;
    g->SnoozeAllUntilTime = 0;
    g->AlarmsChanged = 1;
}

bool occurrenceActs(const Alarms& alarm, core::DateTime now) {
    if (alarm.SkipMissedAlarms == 1 && IsLate(alarm.NextZozodDate, alarm.AtTime, now)) {
        WriteZozodLog(kSkipMissedZozod);
        return false;
    }
    if (alarm.FgConditional == 1)
        return FileConditionHolds(alarm, currentStamp(alarm, store::dataFolder()));
    return true;
}

// Reads the next alarm without waiting for another program that holds the file, so the tick never holds up
// the timer. A tick that cannot read skips: the first such tick writes one log line, and a file that cannot
// be read for another reason than another writer has been told to the user once by the file layer.
NextZozodRead readWithoutWaiting() {
    static bool unreadableLogged = false; // under the engine lock
    auto& alarms = Access<Alarms>();
    alarms.setBusyWait(0);
    const NextZozodRead read = ReadNextZozod();
    alarms.setBusyWait(store::kBusyTimeoutMilliseconds);
    if (read != NextZozodRead::Unreadable) {
        unreadableLogged = false;
    } else if (!unreadableLogged) {
        unreadableLogged = true;
        core::writeLog("The alarms could not be read (" + alarms.errorText() +
                       "); they are checked again at each tick");
    }
    return read;
}

} // namespace

void CheckAlarms(const PostFireZozod& postToMain) {
    if (!nextIsDue(core::now()))
        return;
    const auto engine = lockEngine();
    const core::DateTime now = core::now();
    endSnoozeAllIfDue(now);
    if (readWithoutWaiting() != NextZozodRead::Found)
        return;
    auto& alarms = Access<Alarms>();
    Alarms& alarm = alarms.record();
    if (!IsDue(alarm.NextZozodDate, alarm.AtTime, now))
        return;

    // Taken and moved on in one commit, before anything of it runs: after a crash the alarm has either not
    // fired or is stored with its next date, so it never fires twice. One commit also keeps the disk's
    // syncs between the due second and the action to one.
    store::Transaction moving = alarms.transaction();
    if (!moving.began())
        return;
    alarm.FgDone = 1;
    if (alarms.change() != store::Status::Ok) // another program moved it first
        return;
    const std::int32_t zozodNo = alarm.ZozodNo;
    const bool acts = occurrenceActs(alarm, now);
    CalcNextZozodDate();
    if (moving.commit() != store::Status::Ok)
        return;
    GetNextZozod();
    {
        auto g = lockGlobals();
        g->AlarmsChanged = 1;
        if (acts) {
            g->CurrentZozodNo = zozodNo;
            g->TestingZozod = 0;
        }
    }
    if (acts)
        postToMain({zozodNo, false});
}
