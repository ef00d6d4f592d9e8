/*
 * Maps a numeric code to a power action and passes it to the power control, logging the reason if
 * the action does not start.
 */
#include "platform/core/ProgramLog.h"
#include "platform/os/PowerControl.h"

#include <optional>

namespace os {
namespace {

std::optional<PowerAction> actionOf(int how) {
    switch (how) {
    case 3:
        return PowerAction::PowerOff;
    case 2:
        return PowerAction::Reboot;
    case 1:
        return PowerAction::EndSession;
    default:
        return std::nullopt;
    }
}

} // namespace

void ZUSHUTDOWN(PowerControl& power, int how) {
    const std::optional<PowerAction> action = actionOf(how);
    // Codes other than 1, 2 and 3 end here, unlogged.
    if (!action)
        return;
    if (const StartResult result = power.request(*action); !result.started)
        core::writeLog("Cannot end the session or the machine's run: " + result.reason);
}

} // namespace os
