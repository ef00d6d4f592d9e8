/*
 * Walks the done alarms by key from the earliest date, deleting through the relations and
 * positioning afresh after each deletion, until the portion is used up, an alarm is too recent or
 * a file call fails.
 */
#include "engine/PurgeDoneAlarms.h"

#include "data/Alarms.h"
#include "data/Dictionary.h"
#include "platform/core/Clock.h"
#include "settings/Globals.h"

#include <limits>

namespace {
constexpr int kPurgePortion = 21;

// Reads the done alarm with the earliest date; a delete through the relations ends any read in progress, so
// each deletion starts again from here.
bool positionAtOldestDone() {
    auto& alarms = Access<Alarms>();
    Alarms& alarm = alarms.record();
    alarm = Alarms{};
    alarm.FgDone = 1;
    // The lowest values place the read ahead of any stored date and time, so next() starts with
    // the oldest done alarm.
    alarm.NextZozodDate = std::numeric_limits<std::int32_t>::min();
    alarm.AtTime = std::numeric_limits<std::int32_t>::min();
    return alarms.setPosition(Alarms::KEYNextZozodDateTime) == store::Status::Ok &&
           alarms.next() == store::Status::Ok;
}
} // namespace

void PurgeDoneAlarms(std::int32_t performedZozodNo) {
    const std::int32_t purgeDays = lockGlobals()->settings.PurgeZozodDays;
    if (purgeDays <= 0)
        return;
    const core::DayNumber today = core::today();
    for (int deleted = 0; deleted < kPurgePortion && positionAtOldestDone(); ++deleted) {
        const Alarms& alarm = Access<Alarms>().record();
        while (alarm.ZozodNo == performedZozodNo) {
            if (Access<Alarms>().next() != store::Status::Ok)
                return;
        }
        // In date order, the first alarm too recent ends the purge: with PurgeZozodDays 30, one 30
        // days old stays and one of 31 goes. The subtraction is 64-bit so that it cannot overflow.
        if (alarm.FgDone != 1 || std::int64_t{today} - alarm.NextZozodDate <= purgeDays)
            return;
        if (Relate<Alarms>().deleteRecord() != store::Status::Ok)
            return;
    }
}
