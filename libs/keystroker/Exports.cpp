// The library's two exports, and the tracking thread that lives as long as the library is loaded.
#include "libs/keystroker/keystroker.h"

#include "libs/keystroker/ForegroundHistory.h"
#include "libs/keystroker/SendKeys.h"
#include "libs/keystroker/WindowRules.h"
#include "libs/keystroker/WindowTracker.h"
#include "libs/keystroker/X11Connection.h"
#include "libs/keystroker/X11Desktop.h"
#include "libs/keystroker/XTestKeyBackend.h"

#include <unistd.h>

using namespace keystroker;

namespace {

ForegroundHistory foregroundHistory;
// Constructed when a process loads the library and destroyed when it unloads it.
WindowTracker windowTracker(foregroundHistory);

} // namespace

int32_t KEYSTROKER(const char* keys, uint32_t window) {
    if (!keys || !*keys)
        return 0;
    try {
        const auto connection = X11Connection::open();
        if (!connection)
            return 0;
        ErrorTrap trap(connection->display());
        XTestKeyBackend keyboard(connection->display());
        if (!keyboard.available())
            return 0;
        X11Desktop desktop(connection->display());
        return SendKeys(keyboard, desktop, foregroundHistory, keys, window, getpid());
    } catch (...) {
        // Nothing may escape into a C caller.
        return 0;
    }
}

uint32_t ZUNAME2HANDLE(const char* name) {
    if (!name || !*name)
        return 0;
    try {
        const auto connection = X11Connection::open();
        if (!connection)
            return 0;
        ErrorTrap trap(connection->display());
        X11Desktop desktop(connection->display());
        return FindWindowByTitle(desktop, name, getpid());
    } catch (...) {
        return 0;
    }
}
