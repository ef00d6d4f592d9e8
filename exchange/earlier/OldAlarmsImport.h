// Taking over the alarms of an earlier version, with their rich-text notes (3.0, 4.0), backup source lines
// and the FTP profiles they use (4.0), on the calling thread's file objects. An alarm taken over once (from
// whichever version) is recognised by its old number and never taken over twice.
//
// Each alarm is stored whole or not at all: the alarm and its number are one transaction, and an alarm whose
// notes, lines or profile cannot be stored is deleted again with them, so a failed record leaves no reserved
// number and no orphans behind.
#pragma once

#include "exchange/earlier/ImportSteps.h"
#include "exchange/earlier/OldVersionFiles.h"
#include "platform/store/Status.h"

#include <memory>

struct OldFilesOpened {
    std::unique_ptr<ImportSteps> import; // null when the old files were refused
    store::Status status = store::Status::Ok;
};

// Opens the version's old alarms file and the side files it reads, each held against other writers until
// the import finishes. Refused (nothing copied) when the alarms file, or a side file that exists, is
// damaged, of another version's layout, no data file, or being written by another program. A side file
// that is missing yields nothing and is not created.
OldFilesOpened OpenOldAlarmsImport(int version, const OldVersionFiles& files, bool outstandingOnly);
