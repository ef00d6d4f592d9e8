// Printing a report's pages with Qt's print support, drawn as the preview draws them.
//
// A job runs on a runtime thread of its own, so neither the asking thread nor the desktop waits for it.
// It goes to the chosen printer (the default one when none is named) or into the PDF file the user chose,
// with the report's title as the job's name; a printer that cannot take it is told to the user in a
// message box and written to the program log.
#pragma once

#include "platform/pages/PrintRequest.h"
#include "platform/runtime/Event.h"

namespace qtview {

// Returns at once with the job's thread; 0 when no thread could be had (told to the user then).
rt::ThreadNumber startPrintJob(pages::PrintRequest request);

} // namespace qtview
