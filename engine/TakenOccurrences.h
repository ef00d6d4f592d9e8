// The occurrences the due check takes, and what it does when the alarms file cannot take them.
//
// An occurrence is taken in one commit of the alarms file and the log's: the alarm moved on and the
// occurrence's log entry, so after a crash it has either not been taken at all or been taken and logged, and
// it never fires twice. When that commit cannot be made (another program reads or writes the file, the disk
// is full, the folder or the file is read only, the file was found damaged), the occurrence is taken all the
// same: the alarm's move and its entries are held in memory, the alarm fires, and the held occurrences are
// written together, quietly, as soon as the files take them. Until then the next alarm is read as if they
// were written (GetNextZozod.h), so a held alarm never fires twice. An alarm saved or deleted elsewhere
// meanwhile keeps what was saved: its held move is dropped, its entries are written.
//
// Process-wide and thread-safe; each write goes through the calling thread's file objects. What is held
// belongs to the data folder it was taken in: when the program is pointed at another, it is forgotten (and
// logged), never written into the other folder's files.
#pragma once

#include "data/Alarms.h"
#include "data/ZozodLog.h"
#include "platform/core/DayNumber.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

struct TakenOccurrence {
    std::int64_t position = 0; // the alarm's record
    std::int64_t version = 0;  // its version as read for the take
    Alarms moved;              // the alarm moved on from the occurrence
    std::vector<ZozodLog> entries;
};

enum class TakeOutcome {
    Written,    // both files hold it
    Held,       // the files could not take it now: held in memory, the alarm fires
    Superseded, // the alarm was changed or deleted since it was read: nothing taken, it does not fire
};

struct TakeResult {
    TakeOutcome outcome = TakeOutcome::Written;
    // Why the files could not take it (Held): the store's own words.
    std::string reason;
    // Held because another program keeps the file busy, which passes by itself.
    bool busy = false;
};

TakeResult TakeOccurrence(const TakenOccurrence& taken);

// Holds the occurrence without trying the files, for its action to start first; WriteHeldOccurrences writes
// it right after (engine/FiringMark.h keeps a crash in between from firing it twice).
void HoldForAction(const TakenOccurrence& taken);

// Writes the held occurrences when the files take them: Written when none is held any longer, else Held with
// the reason.
TakeResult WriteHeldOccurrences();
bool AnyOccurrenceHeld();

// The alarms whose moves are held, as moved on.
std::vector<TakenOccurrence> HeldMoves();

// Makes the change in the alarm's held move, to be written with it; false when its move is not held (the
// file holds the alarm as it stands). A write to the file instead would count as the alarm saved meanwhile
// and drop the move, and the occurrence would fire again.
bool ChangeHeldMove(std::int32_t zozodNo, const std::function<void(Alarms&)>& change);

// The firing entry the take of the alarm's latest occurrence wrote (or holds), for the action to change its
// text when it fails; each is handed out once.
std::optional<core::DateTime> TakeFiringEntry(std::int32_t zozodNo);
void NoteFiringEntry(std::int32_t zozodNo, core::DateTime logged);

// Gives the firing entry of the alarm, logged at `logged`, the text of what became of its action.
void RelabelFiringEntry(std::int32_t zozodNo, core::DateTime logged, std::string_view text);
