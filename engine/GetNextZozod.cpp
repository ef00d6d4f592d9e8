#include "engine/GetNextZozod.h"

#include "data/Alarms.h"
#include "data/Dictionary.h"
#include "settings/Globals.h"

namespace {

bool snoozeAllInForce(const Globals& g) {
    return g.SnoozeAllUntilDate != 0 || g.SnoozeAllUntilTime != 0;
}

// The first alarm not done whose next date is set.
bool readFirstWaitingAlarm() {
    auto& alarms = Access<Alarms>();
    Alarms& alarm = alarms.record();
    alarm.FgDone = 0;
    alarm.NextZozodDate = 1;
    alarm.AtTime = 0;
    return alarms.setPosition(Alarms::KEYNextZozodDateTime) == store::Status::Ok &&
           alarms.next() == store::Status::Ok && alarm.FgDone != 1;
}

} // namespace

bool GetNextZozod() {
    {
        auto g = lockGlobals();
        g->NextZozodDate = g->SnoozeAllUntilDate;
        g->NextZozodTime = g->SnoozeAllUntilTime;
        if (snoozeAllInForce(*g))
            return false;
    }
    const bool found = readFirstWaitingAlarm();
    const Alarms& alarm = Access<Alarms>().record();
    auto g = lockGlobals();
    if (snoozeAllInForce(*g)) // begun on another thread while the file was read
        return false;
    g->NextZozodDate = found ? alarm.NextZozodDate : 0;
    g->NextZozodTime = found ? alarm.AtTime : 0;
    return found;
}
