#include "libs/keystroker/X11Connection.h"

#include <atomic>
#include <mutex>

namespace keystroker {

namespace {

std::mutex trapOwner;
// Read by the handler on whichever thread meets an error, so both are atomics.
std::atomic<Display*> trappedDisplay{nullptr};
std::atomic<XErrorHandler> hostHandler{nullptr};

int trapError(Display* display, XErrorEvent* error) {
    if (display == trappedDisplay.load())
        return 0;
    const XErrorHandler host = hostHandler.load();
    return host ? host(display, error) : 0;
}

// A lost server must not end the program that loaded the library; the connection just stops working.
void keepRunning(Display*, void*) {}

} // namespace

std::unique_ptr<X11Connection> X11Connection::open() {
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return nullptr;
    XSetIOErrorExitHandler(display, keepRunning, nullptr);
    return std::make_unique<X11Connection>(display);
}

X11Connection::~X11Connection() {
    XCloseDisplay(display_);
}

ErrorTrap::ErrorTrap(Display* display) : display_(display) {
    trapOwner.lock();
    trappedDisplay.store(display);
    hostHandler.store(XSetErrorHandler(trapError));
}

ErrorTrap::~ErrorTrap() {
    // Errors of requests still in flight arrive now, while they are still ours.
    XSync(display_, False);
    XSetErrorHandler(hostHandler.load());
    trappedDisplay.store(nullptr);
    trapOwner.unlock();
}

} // namespace keystroker
