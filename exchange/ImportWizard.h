// The CSV import wizards for holidays and contacts: the user picks a file, assigns the fields of its lines
// (sources) to the fields of the record (targets), may set the picture a source is read by and step through
// the lines, then imports the whole file under a progress window and is told what was stored and which
// lines were left out, and why. Each runs on the calling runtime thread until its window closes.
#pragma once

#include "exchange/CsvDialogs.h"

enum class ImportKind { Holidays, Contacts };

// `dialogs` answers the file choice and the engine's messages (the runtime's in the program).
void RunImportWizard(ImportKind kind, CsvDialogs& dialogs);

void ImportHolidays();
void ImportContacts();
