/*
 * Walks once round the window's controls from a given one, forwards or backwards, and returns the
 * number of the first that could take the focus. Control numbers start at 1 while their places in
 * the list start at 0, hence the shifts by one.
 */
#include "ui/common/TabOrder.h"

namespace {

bool takesFocus(const rt::WindowState& window, const rt::Control& control) {
    if (!control.tabStop)
        return false;
    switch (control.kind) {
    case rt::ControlKind::Button:
    case rt::ControlKind::Entry:
    case rt::ControlKind::Text:
    case rt::ControlKind::RichText:
    case rt::ControlKind::Check:
    case rt::ControlKind::List:
    case rt::ControlKind::DropList:
    case rt::ControlKind::Combo:
    case rt::ControlKind::Spin:
        break;
    case rt::ControlKind::Radio: {
        // An option is one stop: its chosen radio, or its first when none is chosen.
        const rt::Control* option = window.find(control.parent);
        if (option && option->kind == rt::ControlKind::Option) {
            const bool chosen = option->value == control.onValue;
            // A radio is the first of its option when the control numbered just before it is the
            // option itself.
            const bool first = window.find(control.number - 1) == option;
            if (!chosen && !(first && option->value.empty()))
                return false;
        }
        break;
    }
    default:
        return false;
    }
    return window.shownInEffect(control) && window.enabledInEffect(control);
}

} // namespace

int NextInTabOrder(const rt::WindowState& window, int from, bool forward) {
    const int count = static_cast<int>(window.controls.size());
    for (int step = 1; step < count + 1; ++step) {
        // Going back, count * 2 keeps the sum from turning negative before the remainder is taken.
        // With 5 controls, from 1 and step 1: (0 + 10 - 1) % 5 + 1 = 5, the last control. An empty
        // window never gets here, so count is not zero.
        const int number = ((from - 1 + (forward ? step : count * 2 - step)) % count) + 1;
        if (number != from && takesFocus(window, window.controls[number - 1]))
            return number;
    }
    return 0;
}
