// Desktop mode: the program's windows shown on the user's desktop through the Qt view.
//
//   return runDesktop(argc, argv, BrowseToDoCategories);
//
// The process's first thread becomes the GUI thread; the window procedure runs on a runtime thread of
// its own, and the program ends when the last runtime thread has ended.
#pragma once

#include "platform/runtime/Threads.h"

namespace app {

// Runs the procedure on a runtime thread with the Qt view attached and serves the desktop until every
// runtime thread has ended; returns the exit code (1 when the thread cannot be started).
int runDesktop(int& argc, char** argv, rt::SimpleProcedure procedure);

} // namespace app
