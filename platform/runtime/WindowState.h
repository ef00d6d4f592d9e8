// The state of one open window as the View sees it: the window's own properties and every control,
// flat, in declaration order (control number n is controls[n - 1]).
#pragma once

#include "platform/runtime/Event.h"
#include "platform/runtime/WindowSpec.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace rt {

struct StatusZone {
    int width = -1; // dialog units; -1 = the rest
    std::string text{};
    friend bool operator==(const StatusZone&, const StatusZone&) = default;
};

struct TrayIcon {
    bool shown = false;
    std::string icon{}; // picture file
    std::string tip{};
    friend bool operator==(const TrayIcon&, const TrayIcon&) = default;
};

struct WindowState {
    WindowId id = 0;
    ThreadNumber thread = 0;
    int depth = 0; // 0 = the first window of its thread; a form opened over it is 1, and so on
    std::string procedure{};
    std::string caption{};
    Rect position{};
    Rect declared{}; // the position the window was declared with, which its controls' places are written for
    // Where a window placed by pixels (against the screen's edges) has its corner, exactly as placed, even at
    // the screen's corner (0, 0), which `position` could not tell from "no place"; gone once the user moves it.
    std::optional<PixelPoint> pixelCorner{};
    std::string icon{};
    std::string wallpaper{}; // picture file drawn stretched behind the controls
    Font font{};
    Colours colours{};
    int timer = 0; // hundredths of a second
    std::vector<StatusZone> statusZones{};
    WindowFlags flags{};
    bool minimised = false;
    int focus = 0; // control number with the focus; 0 = none
    std::vector<std::string> alertKeys{};
    TrayIcon tray{};
    std::vector<Control> controls{};

    const Control* find(std::string_view useName) const; // nullptr when the window has no such control
    const Control* find(int number) const;
    Control* find(std::string_view useName);
    Control* find(int number);
    // Hidden or disabled in effect: a control inside a hidden or disabled group, tab, option or menu is
    // too, and so is one on a tab of a sheet other than the chosen one.
    bool shownInEffect(const Control& control) const;
    bool enabledInEffect(const Control& control) const;
    // A tab's place among its sheet's tabs, from 1 (what the sheet's selection holds).
    int tabIndex(const Control& tab) const;
};

enum class WindowProperty {
    Caption,
    Position,
    Icon,
    Font,
    Colours,
    Timer,
    StatusZones,
    Flags,
    Minimised,
    Focus,
    AlertKeys,
    Tray,
    BroughtToFront, // not a value: the window asks to be put in front of the others
};

void copyProperty(WindowProperty property, const WindowState& from, WindowState& to);

} // namespace rt
