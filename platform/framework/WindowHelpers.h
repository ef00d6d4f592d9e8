// The helpers every window carries (application font, Enter-key moves, wheel scrolling, the entries'
// edit menu), made by the program's windows layer and started and stopped by the window manager, so a
// window gets them without asking. Without a maker installed windows carry none.
#pragma once

#include "platform/runtime/Window.h"

#include <functional>
#include <memory>

namespace fw {

class WindowHelpers {
public:
    virtual ~WindowHelpers() = default;
    // After the window's own set-up, its items' and its saved position, in the helpers' fixed order.
    virtual void start(rt::Window& window) = 0;
    // Before the window's items and handlers; true when a helper handled the event.
    virtual bool takeEvent(const rt::Event& event) = 0;
    // Once the window has closed, before its items and its own kill (and so before its place is saved).
    virtual void stop() = 0;
};

using WindowHelpersMaker = std::function<std::unique_ptr<WindowHelpers>()>;

// Thread-safe; an empty maker takes the helpers away again.
void setWindowHelpersMaker(WindowHelpersMaker maker);
std::unique_ptr<WindowHelpers> makeWindowHelpers(); // nullptr when no maker is set

} // namespace fw
