#include "engine/CheckAlarms.h"

#include "data/Alarms.h"
#include "data/Dictionary.h"
#include "engine/CalcNextZozodDate.h"
#include "engine/DueTest.h"
#include "engine/EngineLock.h"
#include "engine/FileCondition.h"
#include "engine/FiringMark.h"
#include "engine/GetNextZozod.h"
#include "engine/LateReminders.h"
#include "engine/TakenOccurrences.h"
#include "engine/ZozodLogWriter.h"
#include "platform/core/Clock.h"
#include "platform/core/ProgramLog.h"
#include "platform/store/DataFolder.h"
#include "platform/store/ErrorSink.h"
#include "platform/store/OpeningChecks.h"
#include "platform/store/Sqlite.h"
#include "settings/AlarmsChanged.h"
#include "settings/Globals.h"

namespace {

bool nextIsDue(core::DateTime now) {
    auto g = lockGlobals();
    return IsDue(g->NextZozodDate, g->NextZozodTime, now);
}

core::DateTime nextToHappen() {
    auto g = lockGlobals();
    return {g->NextZozodDate, g->NextZozodTime};
}

// How far ahead of its time the next alarm is armed: the tick before it (ticks come at least once a second).
constexpr core::TimeValue kArmAhead = 150;

// At the end of a snooze-all the alarms that came due meanwhile wait their turn like any other, from the
// next alarm read afresh; the snooze-all itself moves no alarm.
void endSnoozeAllIfDue(core::DateTime now) {
    {
        auto g = lockGlobals();
        if (!IsDue(g->SnoozeAllUntilDate, g->SnoozeAllUntilTime, now))
            return;
        g->SnoozeAllUntilDate = 0;
        g->SnoozeAllUntilTime = 0;
    }
    TellAlarmsChanged();
}

// Whether the occurrence's action runs; a late occurrence of an alarm that skips those adds its entry.
bool occurrenceActs(const Alarms& alarm, core::DateTime now, std::vector<ZozodLog>& entries) {
    if (alarm.SkipMissedAlarms == 1 && IsLate(alarm.NextZozodDate, alarm.AtTime, now) &&
        !IsUserSetReminder(alarm)) {
        if (LoggingZozods())
            entries.push_back(ZozodLogEntry(alarm, kSkipMissedZozod));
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

// Old entries go after each entry written; a log that another program keeps busy is purged after a later one.
void purgeLogWithoutWaiting() {
    auto& log = Access<ZozodLog>();
    const store::QuietFileMessages quiet;
    log.setBusyWait(0);
    PurgeZozodLog();
    log.setBusyWait(store::kBusyTimeoutMilliseconds);
}

// Occurrences held in memory are logged once, and told to the user once, with the reason, until the files
// have taken them all; a file that another program keeps busy passes by itself and is only logged, and a
// damaged one was told by its own message.
class HeldNotice {
public:
    void written() { logged_ = toldUser_ = false; }
    void held(const TakeResult& take, const ShowUserMessage& showMessage) {
        if (!logged_)
            core::writeLog("Due alarms fire while their moves and log entries cannot be written (" +
                           take.reason + "); they are held in memory and written as soon as the files take them");
        logged_ = true;
        auto& alarms = Access<Alarms>();
        if (toldUser_ || take.busy || alarms.isDamaged() || store::isKnownDamaged(alarms.path()))
            return;
        toldUser_ = true;
        tellUser(showMessage, {"The alarms file cannot be written just now:\n" + take.reason +
                                   "\n\nDue alarms still fire. The program keeps their next dates and log "
                                   "entries and writes them as soon as the file can take them.",
                               std::string(kCaption), UserMessage::Icon::Information});
    }

private:
    static constexpr std::string_view kCaption = "Alarms Not Saved";
    bool logged_ = false;
    bool toldUser_ = false;
};

HeldNotice& heldNotice() {
    static HeldNotice notice; // under the engine lock
    return notice;
}

// The next alarm, due before the tick after this one, is armed now (engine/FiringMark.h): the tick that fires
// it then starts its action without waiting for the disk. Not while occurrences are held (the mark covers
// one), nor for the end of a snooze-all. Under the engine lock.
void armTheNextAlarmIfDueSoon() {
    const core::DateTime next = nextToHappen();
    if (!IsDue(next.date, next.time, core::addHundredths(core::now(), kArmAhead)) || FiringArmed(next) ||
        AnyOccurrenceHeld() || readWithoutWaiting() != NextZozodRead::Found)
        return;
    const Alarms& alarm = Access<Alarms>().record();
    if (alarm.NextZozodDate == next.date && alarm.AtTime == next.time)
        (void)ArmFiring(alarm.ZozodNo, next);
}

} // namespace

void CheckAlarms(const PostFireZozod& postToMain, const ShowUserMessage& showMessage) {
    const bool anyHeld = AnyOccurrenceHeld();
    if (!anyHeld) {
        const core::DateTime now = core::now();
        const core::DateTime next = nextToHappen();
        if (!IsDue(next.date, next.time, now)) {
            if (IsDue(next.date, next.time, core::addHundredths(now, kArmAhead)) && !FiringArmed(next)) {
                const auto engine = lockEngine();
                armTheNextAlarmIfDueSoon();
            }
            return;
        }
    }
    const auto engine = lockEngine();
    if (anyHeld && WriteHeldOccurrences().outcome == TakeOutcome::Written) {
        ClearFiringMark();
        heldNotice().written();
        (void)readWithoutWaiting(); // an alarm saved meanwhile may come first now
    }
    const core::DateTime now = core::now();
    if (!nextIsDue(now))
        return;
    endSnoozeAllIfDue(now);
    if (readWithoutWaiting() != NextZozodRead::Found)
        return;
    auto& alarms = Access<Alarms>();
    const Alarms& alarm = alarms.record();
    if (!IsDue(alarm.NextZozodDate, alarm.AtTime, now))
        return;

    // Taken and moved on, with its log entry, in one commit: after a crash the alarm has either not fired or
    // is stored with its next date and its entry, so it never fires twice and never goes unlogged. An
    // occurrence that acts is written just after its action has started, so the action never waits for the
    // disk: meanwhile it is held in memory and marked in a small file, synced before the action or armed and
    // synced a tick ahead (engine/FiringMark.h), from which a start after a crash takes it without firing it
    // again.
    TakenOccurrence taken{alarms.position(), alarms.version(), alarm, {}};
    taken.moved.FgDone = 1;
    const core::DateTime due{alarm.NextZozodDate, alarm.AtTime};
    const core::DateTime lateDue =
        IsUserSetReminder(alarm) && IsLate(due.date, due.time, now) ? due : core::DateTime{};
    const bool acts = occurrenceActs(taken.moved, now, taken.entries);
    (void)MoveToNextOccurrence(taken.moved);
    const std::string_view firingText = ActionLogText(taken.moved.Action, false);
    const bool logsFiring = acts && LoggingZozods() && !firingText.empty();
    if (logsFiring)
        taken.entries.push_back(ZozodLogEntry(taken.moved, firingText));
    const core::DateTime logged =
        logsFiring ? core::DateTime{taken.entries.back().LogDate, taken.entries.back().LogTime} : now;
    const bool afterAction = acts && !AnyOccurrenceHeld() && MarkFiring({taken.moved.ZozodNo, due, logged});
    if (!afterAction)
        DisarmFiring();
    TakeResult take;
    if (afterAction)
        HoldForAction(taken);
    else
        take = TakeOccurrence(taken);
    if (take.outcome == TakeOutcome::Superseded) // another program changed or deleted it since it was read
        return;
    if (take.outcome == TakeOutcome::Held)
        heldNotice().held(take, showMessage);
    else if (!afterAction && !taken.entries.empty())
        purgeLogWithoutWaiting();
    if (logsFiring)
        NoteFiringEntry(taken.moved.ZozodNo, logged);
    (void)readWithoutWaiting();
    // The alarm list reloads from the files: told once the take is written, it never reads (and holds up)
    // the files while the take waits for them.
    if (!afterAction)
        TellAlarmsChanged();
    if (acts) {
        auto g = lockGlobals();
        g->CurrentZozodNo = taken.moved.ZozodNo;
        g->TestingZozod = 0;
    }
    if (acts)
        postToMain({taken.moved.ZozodNo, false, lateDue});
    else
        armTheNextAlarmIfDueSoon(); // the tick after this one may be the next alarm's
}

void WriteTakenAfterAction(const ShowUserMessage& showMessage) {
    if (!AnyOccurrenceHeld())
        return;
    const auto engine = lockEngine();
    const TakeResult written = WriteHeldOccurrences();
    TellAlarmsChanged();
    if (written.outcome != TakeOutcome::Written) {
        heldNotice().held(written, showMessage);
        return;
    }
    ClearFiringMark();
    heldNotice().written();
    purgeLogWithoutWaiting();
    armTheNextAlarmIfDueSoon(); // the tick after this one may be the next alarm's
}
