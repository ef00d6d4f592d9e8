/*
 * Turns Enter and arrow keys into moves of the focus. Init claims keys control by control and
 * records which ones it added; TakeEvent acts on those alone and asks the tab order for the
 * neighbour, or follows an explicit pair for Tab and Shift+Tab. The window is borrowed between
 * Init and Kill, and the exclusions and pairs have to be filled in before Init to have their keys
 * claimed accordingly.
 */
#include "ui/common/EnterKeyNavigator.h"

#include "ui/common/TabOrder.h"

#include <algorithm>

namespace {

std::vector<std::string> keysOf(const rt::Control& control, bool leaveArrowsOnLists) {
    using Kind = rt::ControlKind;
    switch (control.kind) {
    case Kind::Entry:
        return {"Enter", "Down", "Up"};
    case Kind::Text:
    case Kind::RichText:
        // A note's Enter stays a new line, so it is not claimed at all.
        return control.multiLine ? std::vector<std::string>{} : std::vector<std::string>{"Enter", "Down", "Up"};
    case Kind::Spin:
    case Kind::Combo:
    // The arrows are left out for these three kinds, so they keep their own use within the
    // control.
    case Kind::Radio:
        return {"Enter"};
    case Kind::List:
    case Kind::DropList:
        return leaveArrowsOnLists ? std::vector<std::string>{"Enter"}
                                  : std::vector<std::string>{"Enter", "Right", "Left"};
    case Kind::Button:
        // Enter is not claimed on a button, so it is not turned into a move there.
        return {"Up", "Down", "Right", "Left"};
    case Kind::Check:
        return {"Enter", "Up", "Down", "Right", "Left"};
    default:
        return {};
    }
}

bool contains(const std::vector<std::string>& keys, const std::string& key) {
    return std::find(keys.begin(), keys.end(), key) != keys.end();
}

} // namespace

// A key the window already takes on that control for its own use stays the window's.
void EnterKeyNavigator::claim(const rt::Control& control, const std::vector<std::string>& keys) {
    auto alertKeys = control.alertKeys;
    for (const auto& key : keys) {
        if (contains(alertKeys, key) || contains(window_->state().alertKeys, key))
            continue;
        alertKeys.push_back(key);
        // Recorded only for keys added here; a key skipped above is therefore ignored by TakeEvent
        // as well.
        claimed_.emplace(control.number, key);
    }
    if (alertKeys != control.alertKeys)
        window_->setAlertKeys(control.useName, std::move(alertKeys));
}

void EnterKeyNavigator::Init(rt::Window& window, bool leaveArrowsOnLists) {
    window_ = &window;
    claimed_.clear();
    const auto controls = window.state().controls; // claiming changes the window's controls
    for (const auto& control : controls)
        if (!excluded(control.number))
            claim(control, keysOf(control, leaveArrowsOnLists));
    for (const auto& [control, next] : NEXTTABSTOPCONTROLQ) {
        // Looked up afresh, not taken from the copy above: the copy lacks the keys claimed in the
        // first loop, and building on it would drop them from the control.
        if (const auto* from = window.control(control))
            claim(*from, {"Tab"});
        if (const auto* to = window.control(next))
            claim(*to, {"Shift+Tab"});
    }
    INITED = true;
}

void EnterKeyNavigator::Kill() {
    INITED = false;
    claimed_.clear();
    // The window is not owned; Kill has to come before it is destroyed, or the pointer would
    // dangle.
    window_ = nullptr;
}

bool EnterKeyNavigator::excluded(int control) const {
    return std::any_of(EXCLUDEDCONTROL.begin(), EXCLUDEDCONTROL.end(),
                       [&](const std::string& useName) { return window_->number(useName) == control; });
}

bool EnterKeyNavigator::claimed(int control, const std::string& key) const {
    // Exclusion is tested again for each key, so a control excluded after Init stops reacting at
    // once.
    return claimed_.contains({control, key}) && !excluded(control);
}

bool EnterKeyNavigator::TakeEvent(const rt::Event& event) {
    if (!INITED || !event.is(rt::event::AlertKey) || !claimed(event.control, event.key))
        return false;
    const auto& state = window_->state();
    // Returns true even when no target is found, so a claimed key is used up without a move.
    const auto moveTo = [&](int number) {
        if (const auto* target = state.find(number))
            window_->select(target->useName);
        return true;
    };
    // For a pair (A, B), Tab on A goes to B and Shift+Tab on B goes back to A. If a control is in
    // several pairs, the first match decides.
    if (event.key == "Tab" || event.key == "Shift+Tab") {
        for (const auto& [control, next] : NEXTTABSTOPCONTROLQ) {
            if (event.key == "Tab" && window_->number(control) == event.control)
                return moveTo(window_->number(next));
            if (event.key == "Shift+Tab" && window_->number(next) == event.control)
                return moveTo(window_->number(control));
        }
        return false;
    }
    if (event.key == "Enter" || event.key == "Down" || event.key == "Right")
        return moveTo(NextInTabOrder(state, event.control, true));
    if (event.key == "Up" || event.key == "Left")
        return moveTo(NextInTabOrder(state, event.control, false));
    return false;
}
