// The one occurrence whose action has started before its take reached the data files.
//
// A due alarm's take (its move and log entry, one commit of both files with their syncs) is written right
// after its action has started, so the action never waits for a disk. What keeps the alarm from firing twice
// after a crash in between is this mark: a small file beside the data files, "belltide.firing", written in
// place and synced before the action starts (one write of a few bytes, no journal), and cleared once the take
// is written. At the next start the marked occurrence, when its alarm still stands at it, is taken without
// firing: moved on and logged as fired at the time the mark gives.
#pragma once

#include "platform/core/DayNumber.h"

#include <cstdint>
#include <optional>

struct FiringMark {
    std::int32_t zozodNo = 0;
    core::DateTime due{};    // the occurrence, as the alarms file still holds it
    core::DateTime logged{}; // the time of its firing entry
    friend bool operator==(const FiringMark&, const FiringMark&) = default;
};

// Writes the mark and syncs it; false (nothing marked) when the file cannot be written.
bool MarkFiring(const FiringMark& mark);
// The take was written: the mark goes (without a sync: a mark left behind names an occurrence its alarm has
// moved past, and is passed over).
void ClearFiringMark();
std::optional<FiringMark> ReadFiringMark();

// At start, before the missed alarms are dealt with: takes the marked occurrence when its alarm still stands
// at it, as the due check took it, without firing it again; then clears the mark.
void TakeMarkedFiring();
