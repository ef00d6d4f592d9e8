// A window declared as data: its procedure name, caption, place, timer and its tree of controls.
//
//   const rt::WindowSpec kWindow{
//       .procedure = "UpdateToDoCats", .caption = "Update To Do Categories",
//       .controls = {rt::button("?OK", "&OK").tip("Accept data and close the window"), ...}};
//
// `rt::Window` opens a window from its spec; the renderer draws it from the state that follows.
#pragma once

#include "platform/runtime/Control.h"

#include <string>
#include <string_view>
#include <vector>

namespace rt {

struct WindowFlags {
    bool modal = false;
    bool resizable = false;
    bool onTop = false;
    bool toolWindow = false;
    bool hidden = false; // opens without showing
    bool slides = false; // slides in from its top left corner when shown, and out towards it when closed
    bool frame = false;  // the program's frame: windows marked insideFrame open in its client area
    bool insideFrame = false; // opens inside the frame while one is open, else as a window of its own
    friend bool operator==(const WindowFlags&, const WindowFlags&) = default;
};

struct WindowSpec {
    std::string procedure{}; // how the window-state file and the test driver know it
    std::string caption{};
    Rect position{}; // dialog units; width and height 0 = sized to the controls
    std::string icon{};
    std::string wallpaper{}; // picture file drawn stretched behind the controls
    Font font{};
    Colours colours{};
    int timer = 0;                  // hundredths of a second; 0 = no timer
    std::vector<int> statusZones{}; // widths in dialog units, -1 = the rest; empty = no status bar
    WindowFlags flags{};
    std::vector<std::string> alertKeys{}; // keys the window wants as alert-key events
    std::string helpTopic{}; // the manual's page that F1 and the Help button open (HelpFile.h); empty: none
    std::vector<ControlSpec> controls{};

    // The control's number in declaration order (as a window opened from this spec numbers it); 0 when no
    // control has that use name. Lets a thread press a control of another thread's window by name.
    int number(std::string_view useName) const;
};

// The controls of a spec in declaration order, numbered from 1, each with its parent's number.
std::vector<Control> numberControls(const std::vector<ControlSpec>& controls);

} // namespace rt
