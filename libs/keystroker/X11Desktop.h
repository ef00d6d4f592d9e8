// The desktop as an EWMH window manager publishes it on the X server's root window.
#pragma once

#include "libs/keystroker/Desktop.h"

#include <X11/Xlib.h>

#include <initializer_list>

namespace keystroker {

// Use under an ErrorTrap: any window may vanish between two requests.
class X11Desktop final : public Desktop {
public:
    explicit X11Desktop(Display* display);

    std::vector<WindowId> topLevelWindows() override;
    WindowId activeWindow() override;
    bool exists(WindowId window) override;
    bool isMinimised(WindowId window) override;
    bool isShellWindow(WindowId window) override;
    bool hasOwner(WindowId window) override;
    std::optional<pid_t> ownerProcess(WindowId window) override;
    std::string title(WindowId window) override;
    bool activate(WindowId window) override;

private:
    std::vector<unsigned long> numbers(Window window, Atom property, Atom type);
    std::optional<std::string> text(Window window, Atom property, Atom type);
    bool hasAny(Window window, Atom property, std::initializer_list<Atom> values);

    Display* display_;
    Window root_;
    Atom clientList_, activeWindow_, wmPid_, wmName_, utf8String_, wmWindowType_, typeDesktop_, typeDock_,
        wmState_, stateHidden_, icccmState_;
};

} // namespace keystroker
