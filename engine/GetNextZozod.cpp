#include "engine/GetNextZozod.h"

#include "data/Alarms.h"
#include "data/Dictionary.h"
#include "settings/Globals.h"

namespace {

bool snoozeAllInForce(const Globals& g) {
    return g.SnoozeAllUntilDate != 0 || g.SnoozeAllUntilTime != 0;
}

// The first alarm not done whose next date is set.
NextZozodRead readFirstWaitingAlarm() {
    auto& alarms = Access<Alarms>();
    Alarms& alarm = alarms.record();
    alarm.FgDone = 0;
    alarm.NextZozodDate = 1;
    alarm.AtTime = 0;
    if (alarms.setPosition(Alarms::KEYNextZozodDateTime) != store::Status::Ok)
        return NextZozodRead::Unreadable;
    switch (alarms.next()) {
    case store::Status::Ok:
        return alarm.FgDone != 1 ? NextZozodRead::Found : NextZozodRead::NoneWaiting;
    case store::Status::NotFound:
        return NextZozodRead::NoneWaiting;
    default:
        return NextZozodRead::Unreadable;
    }
}

} // namespace

NextZozodRead ReadNextZozod() {
    {
        auto g = lockGlobals();
        if (snoozeAllInForce(*g)) {
            g->NextZozodDate = g->SnoozeAllUntilDate;
            g->NextZozodTime = g->SnoozeAllUntilTime;
            return NextZozodRead::NoneWaiting;
        }
    }
    const NextZozodRead read = readFirstWaitingAlarm();
    if (read == NextZozodRead::Unreadable)
        return read;
    const Alarms& alarm = Access<Alarms>().record();
    auto g = lockGlobals();
    if (snoozeAllInForce(*g)) { // begun on another thread while the file was read
        g->NextZozodDate = g->SnoozeAllUntilDate;
        g->NextZozodTime = g->SnoozeAllUntilTime;
        return NextZozodRead::NoneWaiting;
    }
    const bool found = read == NextZozodRead::Found;
    g->NextZozodDate = found ? alarm.NextZozodDate : 0;
    g->NextZozodTime = found ? alarm.AtTime : 0;
    return read;
}

bool GetNextZozod() {
    return ReadNextZozod() == NextZozodRead::Found;
}
