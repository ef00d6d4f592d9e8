/*
 * Shows a failure as a desktop notification and writes to the log when that does not work. It
 * returns silently when there is no display or no notifier.
 */
#include "utils/dalmoutils/FailureNotice.h"

#include "platform/core/ProgramLog.h"
#include "utils/dalmoutils/ChildProcess.h"
#include "utils/dalmoutils/JobError.h"

#include <cstdlib>

namespace dalmo {
namespace {

constexpr const char* kNotifier = "notify-send";
constexpr const char* kApplicationName = "Dalmo Zozod Vanta";

// A variable that is set but empty counts as no display.
bool hasDesktop() {
    for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY"})
        if (const char* value = std::getenv(variable); value != nullptr && *value != '\0')
            return true;
    return false;
}

} // namespace

void notifyFailure(const std::string& title, const std::string& reason) {
    if (!hasDesktop() || !programOnPath(kNotifier))
        return;
    try {
        if (runProgram({kNotifier, "--app-name", kApplicationName, "--urgency", "critical", title, reason}) != 0)
            core::writeLog(std::string("dalmoutils: ") + kNotifier + " could not show the failure");
    } catch (const JobError& error) {
        core::writeLog(std::string("dalmoutils: ") + error.what());
    }
}

} // namespace dalmo
