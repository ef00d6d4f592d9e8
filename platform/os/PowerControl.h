// Ending the desktop session or the machine's run: the session manager (logind) is asked; it may refuse, ask
// the user to authorise, or wait for programs that delay it.
#pragma once

#include "platform/os/ProcessStarter.h"

#include <memory>

namespace os {

enum class PowerAction { PowerOff, Reboot, EndSession };

class PowerControl {
public:
    virtual ~PowerControl() = default;
    // Started means the request was accepted; the machine or session ends some time after.
    virtual StartResult request(PowerAction action) = 0;
};

// logind on the system bus: PowerOff and Reboot of its manager (interactive, so the desktop may ask for
// authorisation), Terminate of the user's own session.
std::unique_ptr<PowerControl> makeLogindPowerControl();

// The utility library's call: 3 powers the machine off, 2 reboots it, 1 ends the user's session; any other
// value does nothing. A refusal is written to the program log; nothing is returned.
void ZUSHUTDOWN(PowerControl& power, int how);

} // namespace os
