// A private connection to the X server, and the trap that keeps X errors on it from ending the process.
#pragma once

#include <X11/Xlib.h>

#include <memory>

namespace keystroker {

class X11Connection {
public:
    // The display named by DISPLAY; nullptr when there is none.
    static std::unique_ptr<X11Connection> open();
    explicit X11Connection(Display* display) : display_(display) {}
    ~X11Connection();
    X11Connection(const X11Connection&) = delete;
    X11Connection& operator=(const X11Connection&) = delete;

    Display* display() const { return display_; }

private:
    Display* display_;
};

// Xlib sends protocol errors to one process-wide handler whose default ends the process, and a window can
// vanish between any two requests. While a trap lives, errors on its display are dropped (the failing call
// reports failure) and errors on the host program's own connections still go to the host's handler. Every
// request that names a window is made under a trap; traps are taken one at a time, process-wide.
class ErrorTrap {
public:
    explicit ErrorTrap(Display* display);
    ~ErrorTrap();
    ErrorTrap(const ErrorTrap&) = delete;
    ErrorTrap& operator=(const ErrorTrap&) = delete;

private:
    Display* display_;
};

} // namespace keystroker
