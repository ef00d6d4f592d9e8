/*
 * Finds the next alarm from two sources, the Alarms file in key order and the moves held in
 * memory, and stores its date and time in the globals. ReadNextZozod checks for a snooze-all under
 * the globals lock, releases the lock while the file is read, then locks again to store the
 * result. An unreadable file returns before that second lock, which leaves the globals untouched.
 * During a snooze-all the result is NoneWaiting although the globals hold its end, so GetNextZozod
 * gives false then.
 */
#include "engine/GetNextZozod.h"

#include "data/Alarms.h"
#include "data/Dictionary.h"
#include "engine/TakenOccurrences.h"
#include "settings/Globals.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace {

bool snoozeAllInForce(const Globals& g) {
    return g.SnoozeAllUntilDate != 0 || g.SnoozeAllUntilTime != 0;
}

bool heldIn(const std::vector<TakenOccurrence>& held, std::int32_t zozodNo) {
    return std::any_of(held.begin(), held.end(),
                       [zozodNo](const TakenOccurrence& move) { return move.moved.ZozodNo == zozodNo; });
}

// Date first, then time; two alarms at the same moment are not before each other.
bool waitsBefore(const Alarms& alarm, const Alarms& other) {
    return std::pair(alarm.NextZozodDate, alarm.AtTime) < std::pair(other.NextZozodDate, other.AtTime);
}

const TakenOccurrence* firstHeldWaiting(const std::vector<TakenOccurrence>& held) {
    const TakenOccurrence* first = nullptr;
    for (const TakenOccurrence& move : held)
        if (move.moved.FgDone != 1 && move.moved.NextZozodDate > 0 &&
            (first == nullptr || waitsBefore(move.moved, first->moved)))
            first = &move;
    return first;
}

// The first alarm not done whose next date is set. An alarm whose move is held in memory stands where it
// was moved to, not where its file still has it; it is read into the buffer at its record's position.
NextZozodRead readFirstWaitingAlarm() {
    auto& alarms = Access<Alarms>();
    Alarms& alarm = alarms.record();
    // The lowest key an alarm with a next date can have: not done, day 1, time 0. Alarms whose
    // date is 0 sort before it and are left behind.
    alarm.FgDone = 0;
    alarm.NextZozodDate = 1;
    alarm.AtTime = 0;
    if (alarms.setPosition(Alarms::KEYNextZozodDateTime) != store::Status::Ok)
        return NextZozodRead::Unreadable;
    const std::vector<TakenOccurrence> held = AnyOccurrenceHeld() ? HeldMoves() : std::vector<TakenOccurrence>{};
    store::Status status;
    // A held alarm's row still shows the old place, so it is passed over here and compared by its
    // moved place below.
    while ((status = alarms.next()) == store::Status::Ok && alarm.FgDone != 1 && heldIn(held, alarm.ZozodNo)) {
    }
    if (status != store::Status::Ok && status != store::Status::NotFound)
        return NextZozodRead::Unreadable;
    const bool fileHasOne = status == store::Status::Ok && alarm.FgDone != 1;
    const TakenOccurrence* first = firstHeldWaiting(held);
    // On a tie the file's alarm wins. With the file's at day 100, time 500, a held one at time 400
    // is taken, but one at 500 is not.
    if (first == nullptr || (fileHasOne && !waitsBefore(first->moved, alarm)))
        return fileHasOne ? NextZozodRead::Found : NextZozodRead::NoneWaiting;
    if (alarms.fetchPosition(first->position) != store::Status::Ok)
        return NextZozodRead::Unreadable;
    // The fetch put the stored row, with its old date, into the buffer; the held values replace
    // it.
    alarm = first->moved;
    return NextZozodRead::Found;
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
