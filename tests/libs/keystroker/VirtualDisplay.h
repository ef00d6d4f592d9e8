// A private X server with a small EWMH window manager on a free display, so the tests type only into windows
// of their own and never touch the real desktop. Everything it starts is ended by pid when it goes.
#pragma once

#include "tests/libs/keystroker/ChildProcess.h"

#include <chrono>
#include <functional>
#include <memory>
#include <string>

struct _XDisplay;

namespace keystroker_test {

// An X window id; Xlib's own header stays out of the tests, whose macros clash with GoogleTest's names.
using XWindow = unsigned long;

// Polls until done() holds; false when it did not within a generous limit.
bool eventually(const std::function<bool()>& done,
                std::chrono::milliseconds limit = std::chrono::seconds(10));

class VirtualDisplay {
public:
    VirtualDisplay();
    ~VirtualDisplay();
    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;

    // False (with the test failed) when the server or the window manager did not come up.
    bool ready() const { return display_ != nullptr; }
    // ":N", for DISPLAY.
    const std::string& name() const { return name_; }

    // A managed window of this process, as the calling program's own window.
    XWindow openOwnWindow(const std::string& title);
    // Destroys a window this process opened and waits until the window manager has let it go.
    void closeWindow(XWindow window);
    bool isManaged(XWindow window);
    XWindow activeWindow();
    // Asks the window manager to activate the window and waits until it is.
    bool activate(XWindow window);
    // Asks the window manager to minimise the window and waits until it is.
    bool minimise(XWindow window);

private:
    bool managesNewWindows();
    std::vector<unsigned long> rootWindows(const char* property);

    std::string name_;
    std::unique_ptr<ChildProcess> server_;
    std::unique_ptr<ChildProcess> windowManager_;
    _XDisplay* display_ = nullptr;
};

} // namespace keystroker_test
