/*
 * Starts Xvfb and openbox as child processes and drives them over one Xlib connection, so tests
 * can open, activate, minimise and close windows. The constructor runs in strict order: read the
 * display number, connect, start the window manager, then prove it manages windows. Requests to
 * the window manager are asynchronous, so the methods send one, sync with the server and poll a
 * window property through eventually() until the change shows. The open connection in display_ is
 * shared by the methods and doubles as the sign of success, so they may be called only when
 * ready() is true.
 */
#include "tests/libs/keystroker/VirtualDisplay.h"

#include <gtest/gtest.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <thread>
#include <unistd.h>

namespace keystroker_test {

namespace {

// A window manager that keeps _NET_CLIENT_LIST and _NET_ACTIVE_WINDOW and honours requests to activate and
// to minimise windows.
const std::vector<std::string> kWindowManager{"openbox", "--sm-disable"};

// Windows a test destroys on purpose may still be named in a request; that is no reason to end the test.
int ignoreErrors(Display*, XErrorEvent*) {
    return 0;
}

} // namespace

bool eventually(const std::function<bool()>& done, std::chrono::milliseconds limit) {
    // The steady clock keeps the limit right when the wall clock is changed.
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!done()) {
        // Checked only after done() has failed, so done() runs at least once even with a limit of
        // zero.
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

VirtualDisplay::VirtualDisplay() {
    LineReader number;
    // Xvfb picks a free display itself and writes its number to descriptor 3, which is where the
    // pipe's write end is placed. It does so once it is ready for connections, so reading the line
    // also waits for the start.
    server_ =
        std::make_unique<ChildProcess>(std::vector<std::string>{"Xvfb", "-displayfd", "3", "-screen", "0",
                                                                "800x600x24", "-nolisten", "tcp", "-noreset"},
                                       std::nullopt, number.writeEnd(), 3, ChildProcess::Output::Silenced);
    // While this process kept its own write end open, the pipe could not reach end of file if Xvfb
    // died before writing.
    number.closeWriteEnd();
    const auto line = number.nextLine();
    if (!line || line->empty()) {
        ADD_FAILURE() << "Xvfb did not start";
        return;
    }
    name_ = ":" + *line;
    // Xlib's default handler ends the process on a protocol error. The handler is process-wide and
    // stays installed after this object is gone.
    XSetErrorHandler(ignoreErrors);
    Display* display = XOpenDisplay(name_.c_str());
    if (!display) {
        ADD_FAILURE() << "cannot connect to Xvfb on " << name_;
        return;
    }
    windowManager_ =
        std::make_unique<ChildProcess>(kWindowManager, name_, -1, 1, ChildProcess::Output::Silenced);
    // Set before the checks below because rootWindows() reads through display_. If they fail it
    // goes back to null, which makes ready() false and keeps the destructor from closing the
    // connection twice.
    display_ = display;
    if (!eventually([&] { return !rootWindows("_NET_SUPPORTING_WM_CHECK").empty(); }) ||
        !managesNewWindows()) {
        ADD_FAILURE() << "the window manager did not start on " << name_;
        XCloseDisplay(display_);
        display_ = nullptr;
    }
}

VirtualDisplay::~VirtualDisplay() {
    if (display_)
        XCloseDisplay(display_);
    // The window manager is a client of the server, so it goes first.
    windowManager_.reset();
    server_.reset();
}

bool VirtualDisplay::managesNewWindows() {
    // A manager announces itself before it is done starting, and a window mapped in between may never be
    // managed: wait until a probe window is.
    for (int attempt = 0; attempt < 20; ++attempt) {
        const Window probe =
            XCreateSimpleWindow(display_, DefaultRootWindow(display_), 0, 0, 10, 10, 0, 0, 0);
        XMapWindow(display_, probe);
        XSync(display_, False);
        // Twenty attempts of 500 ms bound the wait at about ten seconds. Each attempt maps a new
        // window, since one that was missed may stay unmanaged.
        const bool managed = eventually([&] { return isManaged(probe); }, std::chrono::milliseconds(500));
        XDestroyWindow(display_, probe);
        XSync(display_, False);
        // Waits for the probe to leave the client list, so that tests do not start with a stray
        // window in it.
        if (managed)
            return eventually([&] { return !isManaged(probe); });
    }
    return false;
}

std::vector<unsigned long> VirtualDisplay::rootWindows(const char* property) {
    Atom type = None;
    int format = 0;
    unsigned long count = 0, remaining = 0;
    unsigned char* data = nullptr;
    std::vector<unsigned long> windows;
    // The length counts 32-bit units, so at most 1024 ids are read. A missing property still
    // returns Success but with no data, which gives an empty list.
    if (XGetWindowProperty(display_, DefaultRootWindow(display_), XInternAtom(display_, property, False), 0,
                           1024, False, XA_WINDOW, &type, &format, &count, &remaining, &data) == Success &&
        data) {
        // Xlib hands over format 32 items as longs, which are 8 bytes wide on 64-bit Linux, so
        // reading them as 32-bit integers would give wrong ids.
        const auto* values = reinterpret_cast<const unsigned long*>(data);
        windows.assign(values, values + count);
    }
    if (data)
        XFree(data);
    return windows;
}

Window VirtualDisplay::openOwnWindow(const std::string& title) {
    const Window window =
        XCreateSimpleWindow(display_, DefaultRootWindow(display_), 40, 40, 200, 100, 1, 0, 0xffffff);
    XStoreName(display_, window, title.c_str());
    // Held in a long because XChangeProperty reads format 32 data as an array of longs.
    const unsigned long pid = static_cast<unsigned long>(getpid());
    // Title and pid are set before mapping, so they are already there when the window first
    // appears in the client list.
    XChangeProperty(display_, window, XInternAtom(display_, "_NET_WM_PID", False), XA_CARDINAL, 32,
                    PropModeReplace, reinterpret_cast<const unsigned char*>(&pid), 1);
    XMapWindow(display_, window);
    XSync(display_, False);
    EXPECT_TRUE(eventually([&] { return isManaged(window); })) << "own window not managed";
    return window;
}

void VirtualDisplay::closeWindow(Window window) {
    XDestroyWindow(display_, window);
    XSync(display_, False);
    EXPECT_TRUE(eventually([&] { return !isManaged(window); })) << "closed window still managed";
}

bool VirtualDisplay::isManaged(Window window) {
    const auto clients = rootWindows("_NET_CLIENT_LIST");
    return std::find(clients.begin(), clients.end(), window) != clients.end();
}

Window VirtualDisplay::activeWindow() {
    const auto active = rootWindows("_NET_ACTIVE_WINDOW");
    return active.empty() ? None : active.front();
}

bool VirtualDisplay::activate(Window window) {
    XEvent request{};
    request.xclient.type = ClientMessage;
    request.xclient.window = window;
    request.xclient.message_type = XInternAtom(display_, "_NET_ACTIVE_WINDOW", False);
    request.xclient.format = 32;
    // Source indication 2 marks the request as coming from a pager, that is, from direct user
    // action; window managers may refuse requests from ordinary applications to prevent focus
    // stealing.
    request.xclient.data.l[0] = 2;
    request.xclient.data.l[1] = CurrentTime;
    // EWMH requests go to the root window with these two masks, which is how the window manager
    // gets to see them.
    XSendEvent(display_, DefaultRootWindow(display_), False,
               SubstructureRedirectMask | SubstructureNotifyMask, &request);
    XSync(display_, False);
    return eventually([&] { return activeWindow() == window; });
}

bool VirtualDisplay::minimise(Window window) {
    XIconifyWindow(display_, window, DefaultScreen(display_));
    XSync(display_, False);
    const Atom wmState = XInternAtom(display_, "WM_STATE", False);
    // The window manager records the outcome in WM_STATE, whose first item is the state. Until
    // that reads IconicState the poll goes on, and an absent property counts as not minimised.
    return eventually([&] {
        Atom type = None;
        int format = 0;
        unsigned long count = 0, remaining = 0;
        unsigned char* data = nullptr;
        bool iconic = false;
        if (XGetWindowProperty(display_, window, wmState, 0, 2, False, wmState, &type, &format, &count,
                               &remaining, &data) == Success &&
            data && count > 0)
            iconic = reinterpret_cast<const unsigned long*>(data)[0] == IconicState;
        if (data)
            XFree(data);
        return iconic;
    });
}

} // namespace keystroker_test
