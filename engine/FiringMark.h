// The one occurrence whose action has started before its take reached the data files.
//
// A due alarm's take (its move and log entry, one commit of both files with their syncs) is written right
// after its action has started, so the action never waits for a disk. What keeps the alarm from firing twice
// after a crash in between is this mark: a small file beside the data files, "belltide.firing", written in
// place (one write of a few bytes, no journal), and cleared once the take is written. At the next start the
// marked occurrence, when its alarm still stands at it, is taken without firing: moved on and logged as fired
// at the time the mark gives.
//
// The mark must be on the disk before the action starts, or a machine that stops (power lost) could fire the
// occurrence again at its next start. So that the tick that fires an alarm need not wait for that sync, the
// next alarm's occurrence is armed ahead, on the tick before it falls due: marked as about to fire, with the
// machine's boot id, and synced. The firing then only turns the armed mark into a fired one in the page cache,
// which survives a crash of the program (not of the machine). At the next start an armed mark from the same
// boot means the program stopped before the occurrence fired (had it fired, the page cache would say so): it
// is dropped and the alarm fires as any missed alarm. One from an earlier boot may have fired before the
// machine stopped, so it is taken as fired, never to fire twice.
#pragma once

#include "platform/core/DayNumber.h"

#include <cstdint>
#include <optional>

struct FiringMark {
    std::int32_t zozodNo = 0;
    core::DateTime due{};    // the occurrence, as the alarms file still holds it
    core::DateTime logged{}; // the time of its firing entry; the due time while only armed
    bool armed = false;      // about to fire, not fired yet
    friend bool operator==(const FiringMark&, const FiringMark&) = default;
};

// Ahead of the occurrence: writes its armed mark and syncs; false (nothing armed) when the file cannot be
// written or the boot id is unknown.
bool ArmFiring(std::int32_t zozodNo, core::DateTime due);
// Whether this program armed the occurrence due then and has not fired it yet.
bool FiringArmed(core::DateTime due);
// Writes the mark of an occurrence whose action is about to start: in the page cache alone when its armed mark
// is on the disk already, else synced; false (nothing marked) when the file cannot be written.
bool MarkFiring(const FiringMark& mark);
// An armed occurrence that will not fire from its mark (the program closes, or the occurrence is taken another
// way) leaves none behind: the mark goes, synced.
void DisarmFiring();
// The take was written: the mark goes (without a sync: a mark left behind names an occurrence its alarm has
// moved past, and is passed over).
void ClearFiringMark();
std::optional<FiringMark> ReadFiringMark();

// At start, before the missed alarms are dealt with: takes the marked occurrence when its alarm still stands
// at it, as the due check took it, without firing it again; then clears the mark.
void TakeMarkedFiring();
