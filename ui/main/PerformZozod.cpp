/*
 * Writes a log line giving the alarm's number and whether it was tested or fired.
 */
#include "ui/main/PerformZozod.h"

#include "platform/core/ProgramLog.h"

void PerformZozod(const FireZozodRequest& request) {
    core::writeLog("Zozod " + std::to_string(request.zozodNo) + (request.testing ? " tested" : " fired") +
                   ": the action executor is not in this program yet");
}
