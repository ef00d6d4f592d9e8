// Events: what a window's accept loop hands its handler, and how threads reach one another.
//
// Every runtime thread has one queue. `post` puts an event at the back of another (or the own) thread's
// queue and never blocks; the thread's topmost window takes it from the front in its accept loop, so
// events from one sender are handled in the order they were posted. Posted events are addressed to a
// thread, not a window: the window on top of that thread when the event is taken receives it.
//
// Input from the View (a typed text, a chosen row, a closed window) travels the same road, addressed to
// one window and carrying the control's new value; the window applies the value to its model before the
// handler sees the event. Input for a window that is not on top of its thread (a nested form covers it)
// is dropped, as a user could not have given it.
#pragma once

#include "platform/runtime/DialogUnits.h"

#include <any>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace rt {

using ThreadNumber = int;       // 1, 2, 3 ... in order of start; never reused; 0 = none
using WindowId = std::uint64_t; // one per opened window, never reused; 0 = none
using EventNumber = int;

namespace event {
// Field events: the event's control names the control.
inline constexpr EventNumber Accepted = 1;     // a button pressed, an entry's value accepted, an item chosen
inline constexpr EventNumber NewSelection = 2; // a list row, a tab, a spin or drop-list value moved
inline constexpr EventNumber Selected = 3;     // the control received the focus
inline constexpr EventNumber AlertKey = 4;     // an alert key was pressed (Event::key); control = the focus
inline constexpr EventNumber Drag = 5;         // a drag from this control was dropped (Event::dragId)
inline constexpr EventNumber Drop = 6;         // a drop with one of this control's drop ids (Event::dragId)
inline constexpr EventNumber ScrollUp = 7;
inline constexpr EventNumber ScrollDown = 8;
// Window events: control 0.
inline constexpr EventNumber OpenWindow = 101;  // the first event of every window
inline constexpr EventNumber CloseWindow = 102; // a request to close; Event::closeReason says whose
inline constexpr EventNumber CloseDown = 103;   // the program (or a peer) asks the window to end
inline constexpr EventNumber Timer = 104;       // the window's timer elapsed
inline constexpr EventNumber GainFocus = 105;
inline constexpr EventNumber LoseFocus = 106;
inline constexpr EventNumber Sized = 107; // Event::position holds the new place and size
inline constexpr EventNumber Iconize = 108;
inline constexpr EventNumber Restore = 109;
// The tray events of the window that shows a tray icon (numbers kept from the tray kit).
inline constexpr EventNumber TrayReady = 6781;     // the desktop's tray (re)appeared
inline constexpr EventNumber TrayIconAsked = 6790; // the program asks for its icon to be put in the tray
inline constexpr EventNumber TrayActivated = 6794; // the icon was clicked
inline constexpr EventNumber TrayMenuAsked = 6797; // the icon's menu was asked for
// User events are numbered above this; the system's own start at 1025.
inline constexpr EventNumber FirstUser = 1024;
} // namespace event

// Why a window is asked to close.
enum class CloseReason {
    None,
    CloseBox,  // the window's close box
    Escape,    // the Esc key (when it is not an alert key)
    Button,    // a close button of the window (the window asks itself)
    CloseDown, // a close-down event
    Posted,    // a close posted by the program or another thread
};

struct Event {
    EventNumber number = 0;
    int control = 0;                    // control number; 0 = the window itself
    std::string useName{};              // the control's use name, filled in when the window receives it
    std::any payload{};                 // a user event's data (the sender's own struct)
    std::optional<std::string> value{}; // user input: the control's new value
    int row = 0; // user input: the list row or tab chosen, the row under a drop (from 1)
    std::optional<std::pair<int, int>> span{}; // user input: a rich text's selected characters, from and to
    CloseReason closeReason = CloseReason::None;
    std::string key{};              // alert key: "Esc", "F3", "Ctrl+H", "Shift+Tab", "MouseRight"
    std::string dragId{};           // drag and drop identifier
    // Drag and Drop from a list: the cell dragged, as its column's heading, ";" and its text (trailing
    // blanks removed from both); empty when the drag began on no cell.
    std::string dragText{};
    std::optional<Rect> position{}; // Sized: the window's new place and size
    WindowId window = 0;            // input addressed to one window; 0 = the thread's topmost window
    int wheelDelta = 0;             // alert key "MouseWheel": the turn, 120 a notch, negative towards the user
    int pointed = 0;                // alert key "MouseWheel": the control under the mouse pointer; 0 = none

    bool is(EventNumber n) const { return number == n; }
    bool is(EventNumber n, std::string_view use) const { return number == n && useName == use; }
    bool isUser() const { return number > event::FirstUser; }
    template <class T> const T* payloadAs() const { return std::any_cast<T>(&payload); }
};

// Puts an event at the back of a thread's queue. Thread-safe, never blocks. False when the thread is 0,
// negative, unknown or has ended; nothing else is lost then.
bool post(EventNumber number, int control, ThreadNumber thread, std::any payload = {});
bool post(Event event, ThreadNumber thread);

// Presses a control of a window on another thread (or the own): posts its accepted event.
inline bool press(ThreadNumber thread, int control) {
    return post(event::Accepted, control, thread);
}

// Input from the View for one window (Event::window must be set). False when the window has closed.
bool postInput(Event input);

} // namespace rt
