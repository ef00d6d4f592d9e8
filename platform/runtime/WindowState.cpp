/*
 * Answers questions about one window's flat list of controls and copies single properties between
 * two states. Control n sits at index n - 1 and names its parent by number, so the in-effect
 * checks climb from a control through find(parent) until parent 0 gives null. Nothing is cached:
 * each answer follows the list as it is at the call.
 */
#include "platform/runtime/WindowState.h"

#include <algorithm>
#include <utility>

namespace rt {

const Control* WindowState::find(std::string_view useName) const {
    if (useName.empty()) {
        return nullptr;
    }
    const auto found = std::find_if(controls.begin(), controls.end(),
                                    [&](const Control& control) { return control.useName == useName; });
    return found == controls.end() ? nullptr : &*found;
}

const Control* WindowState::find(int number) const {
    return number >= 1 && number <= static_cast<int>(controls.size()) ? &controls[number - 1] : nullptr;
}

// Borrows the const lookup; casting const away is allowed because this object is itself not const.
Control* WindowState::find(std::string_view useName) {
    return const_cast<Control*>(std::as_const(*this).find(useName));
}

Control* WindowState::find(int number) {
    return const_cast<Control*>(std::as_const(*this).find(number));
}

bool WindowState::shownInEffect(const Control& control) const {
    for (const Control* c = &control; c; c = find(c->parent)) {
        if (c->hidden) {
            return false;
        }
        // A sheet with selection 2 hides whatever is under its tabs 1 and 3, and those tabs too.
        const Control* parent = find(c->parent);
        if (parent && parent->kind == ControlKind::Sheet && c->kind == ControlKind::Tab &&
            parent->selection != tabIndex(*c)) {
            return false; // only the chosen tab of a sheet shows its controls
        }
    }
    return true;
}

// With sheet 1 holding tabs 2 and 5, tab 5 gets 2: the numbers between them belong to other
// controls and are not counted.
int WindowState::tabIndex(const Control& tab) const {
    return static_cast<int>(std::count_if(controls.begin(), controls.end(), [&](const Control& c) {
        return c.parent == tab.parent && c.kind == ControlKind::Tab && c.number <= tab.number;
    }));
}

bool WindowState::enabledInEffect(const Control& control) const {
    for (const Control* c = &control; c; c = find(c->parent)) {
        if (!c->enabled) {
            return false;
        }
    }
    return true;
}

// Procedure, wallpaper and the controls have no property here, so the target keeps its own.
void copyProperty(WindowProperty property, const WindowState& from, WindowState& to) {
    switch (property) {
    case WindowProperty::Caption:
        to.caption = from.caption;
        break;
    case WindowProperty::Position:
        to.position = from.position;
        // The exact corner travels with the position, or the target would keep an outdated one.
        to.pixelCorner = from.pixelCorner;
        break;
    case WindowProperty::Icon:
        to.icon = from.icon;
        break;
    case WindowProperty::Font:
        to.font = from.font;
        break;
    case WindowProperty::Colours:
        to.colours = from.colours;
        break;
    case WindowProperty::Timer:
        to.timer = from.timer;
        break;
    case WindowProperty::StatusZones:
        to.statusZones = from.statusZones;
        break;
    case WindowProperty::Flags:
        to.flags = from.flags;
        break;
    case WindowProperty::Minimised:
        to.minimised = from.minimised;
        break;
    case WindowProperty::Focus:
        to.focus = from.focus;
        break;
    case WindowProperty::AlertKeys:
        to.alertKeys = from.alertKeys;
        break;
    case WindowProperty::Tray:
        to.tray = from.tray;
        break;
    case WindowProperty::BroughtToFront:
        break;
    }
}

} // namespace rt
