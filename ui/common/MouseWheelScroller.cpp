/*
 * Turns wheel events into selection changes on one control of the window. Init collects the
 * controls that can scroll and claims the wheel; TakeEvent works out the number of notches and the
 * direction, PickTarget chooses the control, and each notch posts one input event as if the user
 * had made the choice. The events are queued, so the code follows the selection in its own copy of
 * the control.
 */
#include "ui/common/MouseWheelScroller.h"

#include <algorithm>
#include <cstdlib>

namespace {

constexpr int kNotch = 120;
constexpr const char* kWheel = "MouseWheel";

bool scrolls(const rt::Control& control) {
    using Kind = rt::ControlKind;
    return control.kind == Kind::Text || control.kind == Kind::List || control.kind == Kind::Combo ||
           control.kind == Kind::DropList;
}

} // namespace

void MouseWheelScroller::Init(rt::Window& window) {
    window_ = &window;
    TARGETQ.clear();
    for (const auto& control : window.state().controls)
        if (scrolls(control))
            TARGETQ.push_back(control.number);
    // Claimed on the window, not on a control, so that turns arrive wherever the focus is.
    if (!TARGETQ.empty())
        window.addWindowAlertKey(kWheel);
}

void MouseWheelScroller::Kill() {
    TARGETQ.clear();
    window_ = nullptr;
}

bool MouseWheelScroller::TakeEvent(const rt::Event& event) {
    if (!window_ || TARGETQ.empty() || !event.is(rt::event::AlertKey) || event.key != kWheel)
        return false;
    // Whole notches only: a delta of -240 gives 2 turns, one of 60 gives 0, and the event still
    // counts as taken.
    TURNS = std::abs(event.wheelDelta) / kNotch;
    pointed_ = event.pointed;
    event.wheelDelta < 0 ? ScrollDown() : ScrollUp();
    return true;
}

void MouseWheelScroller::ScrollUp() {
    scroll(false);
}

void MouseWheelScroller::ScrollDown() {
    scroll(true);
}

int MouseWheelScroller::PickTarget() const {
    const auto& state = window_->state();
    const auto isTarget = [&](int number) {
        return std::find(TARGETQ.begin(), TARGETQ.end(), number) != TARGETQ.end();
    };
    const auto shown = [&](int number) {
        const rt::Control* control = state.find(number);
        return control && state.shownInEffect(*control);
    };
    // A focused text is a target too: it wins here and then scrolls itself, so a list elsewhere in
    // the window does not move.
    if (isTarget(state.focus))
        return state.focus;
    if (isTarget(pointed_) && shown(pointed_))
        return pointed_;
    const auto first = std::find_if(TARGETQ.begin(), TARGETQ.end(), shown);
    return first == TARGETQ.end() ? 0 : *first;
}

void MouseWheelScroller::scroll(bool down) {
    if (!window_)
        return;
    const rt::Control* found = window_->state().find(PickTarget());
    // A text scrolls by itself under the wheel; only the controls with rows are moved here.
    if (!found || found->kind == rt::ControlKind::Text)
        return;
    // With row 3 selected, two turns down post rows 4 and 5. Reading the window again for each
    // turn could give row 3 twice, as the first input may still be waiting.
    rt::Control target = *found; // moved here turn by turn; the window's model follows the queued input
    for (int turn = 0; turn < TURNS; ++turn)
        moveSelection(target, down);
}

// As a user's choice would: the window's model first, then the event its handler expects.
void MouseWheelScroller::moveSelection(rt::Control& target, bool down) {
    rt::Event input;
    input.window = window_->id();
    input.control = target.number;
    if (target.kind == rt::ControlKind::List) {
        const int rows = static_cast<int>(target.rows.size());
        // With no row selected, a turn either way goes to row 1.
        const int row = target.selection == 0 ? 1 : target.selection + (down ? 1 : -1);
        // On row 10 of 10, a turn down gives 11 and posts a scroll event. The copy's selection
        // stays at 10, so further turns ask for further lines. An empty list ends up here too.
        if (row < 1 || row > rows) {
            // Past the shown page: a paged list fetches the next line, a plain one stays.
            input.number = down ? rt::event::ScrollDown : rt::event::ScrollUp;
        } else {
            input.number = rt::event::NewSelection;
            input.row = target.selection = row;
        }
    } else {
        // A choice without a value of its own is known by its text.
        const auto valueOf = [](const rt::Choice& choice) { return choice.value.empty() ? choice.text : choice.value; };
        const auto& choices = target.choices;
        const auto at = std::find_if(choices.begin(), choices.end(),
                                     [&](const rt::Choice& choice) { return valueOf(choice) == target.value; });
        const int index = at == choices.end() ? -1 : static_cast<int>(at - choices.begin());
        // A value not among the choices has index -1: down picks the first choice, up gives -2 and
        // does nothing. At either end the selection stops without wrapping.
        const int next = index + (down ? 1 : -1);
        if (next < 0 || next >= static_cast<int>(choices.size()))
            return;
        target.value = valueOf(choices[static_cast<std::size_t>(next)]);
        input.number = rt::event::NewSelection;
        input.value = target.value;
    }
    rt::postInput(std::move(input));
}
