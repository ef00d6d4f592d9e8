// The View: whoever shows the windows to a user (the Qt renderer) or stands in for one (the test driver).
//
// Window models never draw. Each window tells the View what it is when it opens, every property that
// changes, and when it closes; the View sends the user's input back with `rt::postInput` as events that
// carry the control's new value (see Event.h). Dialogs reach the View as `DialogCall`s to answer.
//
// Calls come on the thread of the window concerned (or the asking thread, for dialogs and the
// clipboard), never under a runtime lock; a View must be thread-safe and must not block in them. The
// state passed is valid only during the call: copy what is needed (`copyProperty` copies one property).
// Attach the View before the first window opens; with none attached the windows run unseen (service mode).
#pragma once

#include "platform/pages/PrintRequest.h"
#include "platform/runtime/Dialogs.h"
#include "platform/runtime/WindowState.h"

#include <memory>
#include <string_view>

namespace rt {

struct ScreenSize {
    int width = 0; // pixels
    int height = 0;
    friend bool operator==(const ScreenSize&, const ScreenSize&) = default;
};

class View {
public:
    virtual ~View() = default;

    virtual void windowOpened(const WindowState& window) = 0;
    virtual void windowChanged(const WindowState& window, WindowProperty property) = 0;
    virtual void controlChanged(const WindowState& window, const Control& control,
                                ControlProperty property) = 0;
    virtual void windowClosed(const WindowState& window) = 0;

    // Show the dialog and answer the call, now or later, from any thread.
    virtual void showDialog(std::shared_ptr<DialogCall> call) = 0;

    // The program put text on the clipboard; the View passes it on to the desktop.
    virtual void clipboardChanged(const std::string& text) = 0;

    // Takes the pages to print (copying what it needs) and returns at once; the printer's own failures
    // are told to the user by the View. False when this View cannot print.
    virtual bool print(const pages::PrintRequest&) { return false; }

    // The size of the desktop's screen, from any thread; 0 by 0 when this View has none.
    virtual ScreenSize screenSize() const { return {}; }
    // The pixels a dialog unit stands for in a window of that font (over the desktop's), from any thread;
    // 0 by 0 when this View has none.
    virtual FontMetrics fontMetrics(const Font& /*windowFont*/) const { return {}; }

    // The wait cursor comes (true) and goes (false) over all the program's windows; see WaitCursor.h.
    virtual void waitCursor(bool /*wait*/) {}

    // The window's code named a control the window does not have: a fault of the program, already written
    // to the program log. The test driver fails the running test with it.
    virtual void unknownControl(const WindowState&, std::string_view /*useName*/) {}
};

// Attaches a View (nullptr detaches it); returns the previous one. Dialogs still waiting on a View that
// is detached keep waiting for its answer, so a View answers its calls before it goes.
std::shared_ptr<View> attachView(std::shared_ptr<View> view);
std::shared_ptr<View> attachedView();

// Hands the pages to the attached View; false (and a line in the program log) when none is attached or it
// cannot print, as in service mode.
bool printPages(const pages::PrintRequest& request);

// The screen of the attached View; 0 by 0 without one (service mode).
ScreenSize screenSize();

// A window's place and size in pixels of the attached View, and back (0 by 0 pixels without a View). Code
// that places a window by pixels (against the screen's edges) converts through these.
PixelRect pixelsOf(const WindowState& window);
Rect unitsOf(const PixelRect& pixels, const WindowState& window);

} // namespace rt
