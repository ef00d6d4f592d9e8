/*
 * Starting and stopping a snooze-all are one step with different ends: store the end, work out the
 * next alarm from it, then announce the change.
 */
#include "engine/SnoozeAll.h"

#include "engine/EngineLock.h"
#include "engine/GetNextZozod.h"
#include "settings/AlarmsChanged.h"
#include "settings/Globals.h"

namespace {

void setSnoozeAllEnd(core::DateTime until) {
    const auto engine = lockEngine();
    {
        // This inner scope releases the globals before GetNextZozod runs, while the engine's lock
        // stays held.
        auto globals = lockGlobals();
        globals->SnoozeAllUntilDate = until.date;
        globals->SnoozeAllUntilTime = until.time;
    }
    GetNextZozod();
    TellAlarmsChanged();
}

} // namespace

void SnoozeAllUntil(core::DateTime until) {
    setSnoozeAllEnd(until);
}

void StopSnoozingAll() {
    setSnoozeAllEnd({});
}
