// The windows of the desktop as the window manager publishes them: the X server in the library, a fake in
// tests.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

namespace keystroker {

// An X window id; callers hold it in 32 bits.
using WindowId = std::uint32_t;

class Desktop {
public:
    virtual ~Desktop() = default;

    // The managed top-level windows, oldest first.
    virtual std::vector<WindowId> topLevelWindows() = 0;
    // The window the user works in now; 0 when there is none.
    virtual WindowId activeWindow() = 0;

    virtual bool exists(WindowId window) = 0;
    virtual bool isMinimised(WindowId window) = 0;
    // The desktop background and panels (taskbars, docks), which are never a target.
    virtual bool isShellWindow(WindowId window) = 0;
    // A dialog or other window that belongs to another window.
    virtual bool hasOwner(WindowId window) = 0;
    virtual std::optional<pid_t> ownerProcess(WindowId window) = 0;
    virtual std::string title(WindowId window) = 0;

    // Brings the window forward and gives it the keyboard; false when it did not become the active window.
    virtual bool activate(WindowId window) = 0;
};

} // namespace keystroker
