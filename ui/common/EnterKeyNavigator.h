// Enter and the arrow keys move the focus between the controls of a window as Tab and Shift+Tab do, so a
// form can be filled in from the keyboard alone. A multi-line text keeps Enter for its new lines.
#pragma once

#include "platform/runtime/Window.h"

#include <set>
#include <string>
#include <utility>
#include <vector>

class EnterKeyNavigator {
public:
    // Claims the keys of every control not excluded; with leaveArrowsOnLists, Left and Right stay with the
    // lists.
    void Init(rt::Window& window, bool leaveArrowsOnLists);
    void Kill();
    // True when the key was turned into a focus move (the control's own handling is skipped).
    bool TakeEvent(const rt::Event& event);

    // Controls whose keys are left alone, and explicit next stops overriding the tab order (by use name).
    std::vector<std::string> EXCLUDEDCONTROL;
    std::vector<std::pair<std::string, std::string>> NEXTTABSTOPCONTROLQ;

private:
    bool excluded(int control) const;
    bool claimed(int control, const std::string& key) const;
    void claim(const rt::Control& control, const std::vector<std::string>& keys);

    rt::Window* window_ = nullptr;
    bool INITED = false;
    std::set<std::pair<int, std::string>> claimed_;
};
