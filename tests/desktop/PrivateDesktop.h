// A private X desktop for one test: an Xvfb server on a display number it finds free, with or without the
// openbox window manager, the user's hands on it through xdotool and xprop, and its eyes through a screen
// grabber. Only the programs it started are ended, by their pids, when it goes.
//
//   PrivateDesktop desktop({.windowManager = true});
//   ChildProcess program(desktop.call({"belltide"}, dataFolder));
//   const auto list = desktop.waitForWindow("To Do Categories");
//   desktop.keys("alt+i");
//   desktop.type("Household");
#pragma once

#include "tests/desktop/ChildProcess.h"
#include "tests/support/TempDataFolder.h"

#include <QImage>
#include <QRect>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace desktop_test {

// How long a window is waited for before a test gives up on it.
inline constexpr std::chrono::milliseconds kWindowPatience{30000};

// The screen's size gives way to BELLTIDE_DESKTOP_SCREEN ("1280x900") when that is set.
struct DesktopOptions {
    bool windowManager = true;
    bool trayArea = false; // a tray area (trayer) across the top left corner, kTrayAreaHeight high
    int width = 1280;
    int height = 1024;
};

inline constexpr int kTrayAreaHeight = 24;

// An X window by its number, as xdotool prints it.
using WindowNumber = unsigned long;

// True once `condition` holds, asked again every few hundredths of a second; false when the patience ran out.
bool waitFor(const std::function<bool()>& condition, std::chrono::milliseconds patience = kWindowPatience);

class PrivateDesktop {
public:
    explicit PrivateDesktop(DesktopOptions options = {});
    ~PrivateDesktop();
    PrivateDesktop(const PrivateDesktop&) = delete;
    PrivateDesktop& operator=(const PrivateDesktop&) = delete;

    // False (and the reason in `failure()`) when the server or the window manager did not come up.
    bool ready() const { return failure_.empty(); }
    const std::string& failure() const { return failure_; }

    // A program call that runs on this desktop, in `folder`, on Qt's X11 platform.
    ProgramCall call(std::vector<std::string> arguments, const std::filesystem::path& folder,
                     const std::filesystem::path& output = {}) const;

    // Shown windows of programs whose class (WM_CLASS) is `className`, a tray icon or a menu among them.
    std::vector<WindowNumber> windowsOfClass(const std::string& className) const;
    // The first shown window of that class that `fits` (any, when not given), waiting for it.
    std::optional<WindowNumber> waitForWindowOfClass(const std::string& className,
                                                     const std::function<bool(WindowNumber)>& fits = {},
                                                     std::chrono::milliseconds patience = kWindowPatience) const;
    // The menu a program of that class popped up, a window of it not among `before`, once it has the keyboard:
    // keys typed next reach it.
    std::optional<WindowNumber> waitForMenu(const std::string& className,
                                            const std::vector<WindowNumber>& before) const;
    // Shown windows whose title is exactly `title` (a frame's may have its maximised inner window's after
    // it, as " - [Inner]"); minimised ones too when asked.
    std::vector<WindowNumber> windowsTitled(const std::string& title, bool minimisedToo = false) const;
    // The first shown (or minimised) window of that title, waiting for it.
    std::optional<WindowNumber> waitForWindow(const std::string& title, bool minimisedToo = false,
                                              std::chrono::milliseconds patience = kWindowPatience) const;
    // True once no window of that title is shown.
    bool waitUntilGone(const std::string& title, std::chrono::milliseconds patience = kWindowPatience) const;
    // True once `count` windows of that title are shown.
    bool waitForWindows(const std::string& title, std::size_t count) const;

    // The whole screen.
    QRect screen() const;
    // The window's inside on the screen.
    QRect geometry(WindowNumber window) const;
    // The window with the frame the window manager made around it, as the screen shows it; nothing until the
    // window manager has framed it (or without one).
    std::optional<QRect> frame(WindowNumber window) const;
    // The same, waiting until the window manager has framed it; nothing when it never did.
    std::optional<QRect> waitForFrame(WindowNumber window) const;
    // Gives the window the keyboard, as a click on its title (or its taskbar entry, when minimised) would;
    // false when it never got it (closed meanwhile, or another window kept it), so no keys go astray.
    [[nodiscard]] bool activate(WindowNumber window) const;
    // Clicks at a point of the window's inside (button 3: the right button).
    void click(WindowNumber window, int x, int y, int button = 1) const;
    // Double-clicks at a point of the window's inside.
    void doubleClick(WindowNumber window, int x, int y) const;
    // Drags with the left button from one point of the window's inside to another, as a hand does: press,
    // a few moves on the way, let go.
    void drag(WindowNumber window, QPoint from, QPoint to) const;
    // The tray area's window, when the options asked for one and it is shown.
    std::optional<WindowNumber> trayArea() const;
    // Clicks a mouse button ("1" left, "3" right) at a point of the screen, as on a tray icon; twice in a row
    // for a double-click.
    void clickScreen(int x, int y, const std::string& button, int times = 1) const;
    // Clicks the close box of the window's frame (only with a window manager).
    void clickCloseBox(WindowNumber window) const;
    // Minimises the window as its frame's minimise box would.
    void minimise(WindowNumber window) const;
    // Gives the window's inside that size, as dragging its frame's corner would.
    void resize(WindowNumber window, int width, int height) const;
    // Keys pressed in turn, in xdotool's names ("alt+i", "Tab", "space", "Escape").
    void keys(const std::string& keys) const;
    // Text typed key by key.
    void type(const std::string& text) const;

    // What the window's inside shows on the screen, saved to `file` too; a null image when it cannot be read.
    QImage screenshot(WindowNumber window, const std::filesystem::path& file) const;

    // The session's runtime folder (XDG_RUNTIME_DIR) of every program on this desktop.
    const std::filesystem::path& runtimeFolder() const { return runtime_.path(); }

private:
    // A tool run on this desktop; what it says on standard error is passed on to the test's own.
    ToolResult tool(const std::vector<std::string>& arguments) const;
    // The same, with standard error left to the caller.
    ToolResult quietTool(const std::vector<std::string>& arguments) const;
    // The place xwininfo gives for the window it is told of ("-id N", "-root").
    QRect placeOf(const std::vector<std::string>& which) const;
    // xdotool search with these options: the window numbers it finds.
    std::vector<WindowNumber> search(std::vector<std::string> arguments) const;
    bool startServer();
    bool startWindowManager();
    // Sends the desktop's first key and waits until the window manager has made its key bindings again.
    bool settleKeyBindings();
    bool startTrayArea();

    DesktopOptions options_;
    testing_support::TempDataFolder runtime_;
    std::string display_;
    std::string failure_;
    std::unique_ptr<ChildProcess> server_;
    std::unique_ptr<ChildProcess> windowManager_;
    std::unique_ptr<ChildProcess> trayArea_;
};

} // namespace desktop_test
