// The layout of the windows a window opener shows, as it reports them (opener/LayoutReport.h), and the
// checks of the window sweep on it: each window whole on the screen, each control whole inside the window and
// over no other (a frame excepted for what lies inside it), no text cut short, a list's cells among them.
//
//   const auto windows = requestLayout(folder.path());
//   for (const Finding& finding : layoutFindings(*windows->find("About"))) ...
#pragma once

#include "tests/desktop/PrivateDesktop.h"

#include <QPoint>
#include <QRect>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace desktop_test {

struct ShownText {
    int needed = 0; // pixels
    int room = 0;
    std::string text;
};

// A cell of a list's row, measured against its column.
struct ShownCell {
    int row = 0; // from 1
    std::string heading;
    ShownText text;
};

struct ShownControl {
    std::string name; // use name
    std::string kind; // as the opener names it: group, sheet, button, label, drop, ...
    QRect rect;       // on the screen
    QRect uncovered;  // what shows of it inside what holds it
    std::vector<ShownText> texts{}; // each one line wide
    std::vector<ShownText> lines{}; // each as many lines high
    std::vector<QRect> tabs{};      // a sheet's tabs, on the screen
    std::vector<QRect> rows{};      // a list's rows as far as they show, by their first cell, on the screen
    std::vector<ShownCell> cells{}; // a list's, row by row
};

// A menu bar or toolbar, which folds the items it has no room for behind a "»" button.
struct ShownBar {
    std::string name; // "menu bar" or "toolbar"
    int needed = 0;   // pixels, for all its items
    int room = 0;
    bool folds = false;
};

struct WindowLayout {
    std::string title; // a frame's may carry its maximised inner window's after it, as " - [Inner]"
    QRect frame; // with the window manager's frame, as the toolkit knows it (see takeFrameFromTheDesktop)
    QRect inside;
    QRect screen;
    bool resizable = false;
    std::vector<ShownControl> controls;
    std::vector<ShownBar> bars{};

    const ShownControl* control(const std::string& name) const;
};

struct ShownWindows {
    std::vector<WindowLayout> windows;

    // By title, a frame's with its inner window's after it too.
    const WindowLayout* find(const std::string& title) const;
};

// Asks the opener running in `folder` for the layout of its shown windows; nothing when it does not answer.
// `reveal` names a control to scroll into view first, where its window's client area scrolls, or a sheet's
// tab as "<sheet>#<tab number from 1>".
std::optional<ShownWindows> requestLayout(const std::filesystem::path& folder, const std::string& reveal = {});

// The layout once two reports in a row agree on the window titled `title`: its thread has answered a click.
std::optional<ShownWindows> settledLayout(const std::filesystem::path& folder, const std::string& title);

// The control of the window titled `title` as it shows once scrolled into view; nothing when it has none.
std::optional<ShownControl> revealedControl(const std::filesystem::path& folder, const std::string& title,
                                            const std::string& name);

// Where the user clicks the control `state` names, once scrolled into view: its middle, a radio or check box
// on its indicator, the tab of a sheet named "<sheet>#<tab number from 1>", or the row of a list named
// "<list>@<row number from 1>"; nothing when it is not shown.
std::optional<QPoint> pointToClick(const std::filesystem::path& folder, const std::string& title,
                                   const std::string& state);

struct Finding {
    std::string key;    // "<title>: <what>", the same on every run and screen
    std::string detail; // with the sizes measured
};

// Gives the window the frame the screen shows around it, once the window manager has framed it; false when it
// never does. The toolkit reads a frame's widths once and keeps them until its window next moves or changes
// size: read while the window manager was still framing it, they stay nothing, or a frame of 1x1 about the
// window's corner, however long the window then shows in its true frame.
bool takeFrameFromTheDesktop(WindowLayout& window, const PrivateDesktop& desktop, WindowNumber number);

// The window's findings (a bar may fold items only in a window narrower than they need); a list's cells under
// the headings of `usersOwnTexts` are not measured: texts the user typed, of any length, which a list cuts at
// its column's edge as every list does.
std::vector<Finding> layoutFindings(const WindowLayout& window,
                                    const std::vector<std::string>& usersOwnTexts = {});

// A finding of the placement of a window beside the control it was opened from.
std::optional<Finding> besideFinding(const WindowLayout& opened, const ShownControl& from,
                                     const std::string& ownerTitle);

} // namespace desktop_test
