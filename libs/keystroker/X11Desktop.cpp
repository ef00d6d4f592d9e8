/*
 * Answers questions about windows by reading the properties that the window manager and the
 * clients publish, and asks the manager to bring a window forward. The constructor interns the
 * property names once; numbers() and text() do the reading, and most queries only interpret what
 * those two return. A failed read comes back as an empty result, so a window that has just
 * vanished looks like one without properties.
 */
#include "libs/keystroker/X11Desktop.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <chrono>
#include <thread>

namespace keystroker {

namespace {

// XGetWindowProperty measures lengths in 32-bit units, so this reads up to 65536 windows or atoms
// from one property.
constexpr long kMostValues = 1 << 16;
// Also in 4-byte units: 259 bytes round up to 262 / 4 = 65 units, which lets through at most 260
// bytes of a title.
constexpr long kTitleWords = (259 + 3) / 4;
// The window manager acts on an activation request in its own time; a busy machine may take a while.
constexpr std::chrono::milliseconds kActivationWait{2000};
constexpr std::chrono::milliseconds kActivationPoll{10};
// Source 2 asks as a user's own choice (a pager or task switch), which managers do not refuse.
constexpr long kRequestFromUser = 2;

// False creates the atom when nobody has named it yet, so the ids hold even if a window manager
// starts later.
Atom atom(Display* display, const char* name) {
    return XInternAtom(display, name, False);
}

// Xlib can hand over a buffer even when the type or format turns out wrong, so it is freed on the
// early returns as well.
struct PropertyData {
    unsigned char* data = nullptr;
    ~PropertyData() {
        if (data)
            XFree(data);
    }
};

} // namespace

X11Desktop::X11Desktop(Display* display)
    : display_(display), root_(DefaultRootWindow(display)), clientList_(atom(display, "_NET_CLIENT_LIST")),
      activeWindow_(atom(display, "_NET_ACTIVE_WINDOW")), wmPid_(atom(display, "_NET_WM_PID")),
      wmName_(atom(display, "_NET_WM_NAME")), utf8String_(atom(display, "UTF8_STRING")),
      wmWindowType_(atom(display, "_NET_WM_WINDOW_TYPE")),
      typeDesktop_(atom(display, "_NET_WM_WINDOW_TYPE_DESKTOP")),
      typeDock_(atom(display, "_NET_WM_WINDOW_TYPE_DOCK")), wmState_(atom(display, "_NET_WM_STATE")),
      stateHidden_(atom(display, "_NET_WM_STATE_HIDDEN")), icccmState_(atom(display, "WM_STATE")) {}

std::vector<unsigned long> X11Desktop::numbers(Window window, Atom property, Atom type) {
    Atom actualType = None;
    int format = 0;
    unsigned long count = 0, remaining = 0;
    PropertyData property_;
    if (XGetWindowProperty(display_, window, property, 0, kMostValues, False, type, &actualType, &format,
                           &count, &remaining, &property_.data) != Success ||
        actualType != type || format != 32)
        return {};
    // Xlib hands 32-bit values over as longs.
    const auto* values = reinterpret_cast<const unsigned long*>(property_.data);
    // The values are copied out before property_ frees the buffer; a property without items gives
    // an empty vector too.
    return {values, values + count};
}

std::optional<std::string> X11Desktop::text(Window window, Atom property, Atom type) {
    Atom actualType = None;
    int format = 0;
    unsigned long count = 0, remaining = 0;
    PropertyData property_;
    if (XGetWindowProperty(display_, window, property, 0, kTitleWords, False, type, &actualType, &format,
                           &count, &remaining, &property_.data) != Success ||
        actualType == None || format != 8)
        return std::nullopt;
    return std::string(reinterpret_cast<const char*>(property_.data), count);
}

// The properties read here are lists of atoms, so one match at any position is enough.
bool X11Desktop::hasAny(Window window, Atom property, std::initializer_list<Atom> values) {
    const auto present = numbers(window, property, XA_ATOM);
    return std::any_of(present.begin(), present.end(), [&](unsigned long value) {
        return std::find(values.begin(), values.end(), value) != values.end();
    });
}

// EWMH lists the clients by first mapping, oldest first, so a caller that takes the first match
// gets the oldest window.
std::vector<WindowId> X11Desktop::topLevelWindows() {
    const auto clients = numbers(root_, clientList_, XA_WINDOW);
    return {clients.begin(), clients.end()};
}

// 0 stands both for a missing property and for a manager that reports no active window.
WindowId X11Desktop::activeWindow() {
    const auto active = numbers(root_, activeWindow_, XA_WINDOW);
    return active.empty() ? 0 : static_cast<WindowId>(active.front());
}

bool X11Desktop::exists(WindowId window) {
    XWindowAttributes attributes;
    // Window 0 is ruled out without asking the server.
    return window != 0 && XGetWindowAttributes(display_, window, &attributes) != 0;
}

bool X11Desktop::isMinimised(WindowId window) {
    const auto state = numbers(window, icccmState_, icccmState_);
    // WM_STATE names both the property and its type, and its first value is the ICCCM state.
    // Either that or the EWMH hidden state counts as minimised.
    return (!state.empty() && state.front() == IconicState) || hasAny(window, wmState_, {stateHidden_});
}

bool X11Desktop::isShellWindow(WindowId window) {
    return hasAny(window, wmWindowType_, {typeDesktop_, typeDock_});
}

bool X11Desktop::hasOwner(WindowId window) {
    Window owner = None;
    return XGetTransientForHint(display_, window, &owner) != 0 && owner != None;
}

// The client publishes this number about itself, so nullopt means it did not say, not that there
// is no process.
std::optional<pid_t> X11Desktop::ownerProcess(WindowId window) {
    const auto pid = numbers(window, wmPid_, XA_CARDINAL);
    if (pid.empty())
        return std::nullopt;
    return static_cast<pid_t>(pid.front());
}

std::string X11Desktop::title(WindowId window) {
    // A _NET_WM_NAME that is present but empty is taken as the title; it does not fall back to
    // WM_NAME.
    if (auto name = text(window, wmName_, utf8String_))
        return *name;
    return text(window, XA_WM_NAME, AnyPropertyType).value_or(std::string());
}

// Sends the request, then polls the root window's property until it names this window. The caller
// is blocked meanwhile: with 10 ms between looks and a limit of 2000 ms, about 200 looks at most
// before it gives up.
bool X11Desktop::activate(WindowId window) {
    XEvent request{};
    request.xclient.type = ClientMessage;
    request.xclient.window = window;
    request.xclient.message_type = activeWindow_;
    request.xclient.format = 32;
    request.xclient.data.l[0] = kRequestFromUser;
    request.xclient.data.l[1] = CurrentTime;
    // The window manager is the client that selects SubstructureRedirectMask on the root window,
    // so these masks deliver the message to it.
    XSendEvent(display_, root_, False, SubstructureRedirectMask | SubstructureNotifyMask, &request);
    XFlush(display_);
    const auto deadline = std::chrono::steady_clock::now() + kActivationWait;
    // The property is checked before the clock, so a window that is already active returns true
    // without a sleep.
    while (activeWindow() != window) {
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        std::this_thread::sleep_for(kActivationPoll);
    }
    return true;
}

} // namespace keystroker
