// The mouse wheel moves the selection of a window's lists and drop lists one row a notch, whether or not
// they have the focus; at a page's end a paged list scrolls on instead. A window without lists, drop
// lists, combos or texts does not take the wheel at all.
#pragma once

#include "platform/runtime/Window.h"

#include <vector>

class MouseWheelScroller {
public:
    void Init(rt::Window& window);
    void Kill();
    // True when the event was a wheel turn over this window.
    bool TakeEvent(const rt::Event& event);

    void ScrollUp();
    void ScrollDown();
    // The control with the focus when it scrolls, else the first shown one under the pointer, else the
    // first shown one; 0 when none.
    int PickTarget() const;

private:
    void scroll(bool down);
    void moveSelection(rt::Control& target, bool down);

    rt::Window* window_ = nullptr;
    std::vector<int> TARGETQ;
    int TURNS = 0;
    int pointed_ = 0;
};
