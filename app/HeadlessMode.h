// Service mode without a display: the program body runs with no View, so no window is shown and every
// dialog takes its default answer and is written to the program log.
#pragma once

#include "platform/runtime/Threads.h"

namespace app {

// Runs the procedure on a runtime thread and returns when every runtime thread has ended: 0, or 1 when the
// thread cannot be started.
int runHeadless(rt::SimpleProcedure procedure);

} // namespace app
