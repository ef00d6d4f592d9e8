// One open window of the program drawn from its model: a main window whose client area holds the
// placed controls, with the model's menu bar, toolbars and status-bar zones.
//
// It keeps a copy of the model, changed property by property as the window's thread reports, and sends
// what the user does as input events to that thread:
//   close box -> CloseWindow (CloseBox); Esc, unless an alert key -> CloseWindow (Escape)
//   an alert key of the window or of the control with the focus -> AlertKey (Event::key)
//   a control given the focus -> Selected; the window activated or left -> GainFocus / LoseFocus
//   moved or resized by the user -> Sized with the place and size in dialog units
//   minimised / restored -> Iconize / Restore
// Input that acts without leaving the field being typed in (an accelerator, Enter on the default button,
// a menu or toolbar command, an alert key, the close box) comes after what was typed there; a typed text
// the field cannot read holds it back (see rt::comesAfterTyping).
//
// Place and size are dialog units of the window's font: the place is the window's corner on the
// screen (0, 0 lets the desktop place it), the size that of the client area (0 = as large as its
// controls need).
//
// The program's frame (flag `frame`) holds an area behind its controls where the windows marked
// `insideFrame` open, each in a sub-window with its own caption and close box; their places are then
// corners within that area.
#pragma once

#include "platform/qtview/ControlView.h"
#include "platform/runtime/WindowState.h"

#include <QMainWindow>
#include <QPixmap>
#include <QPointer>

#include <memory>
#include <unordered_map>
#include <vector>

class QLabel;
class QMdiArea;
class QScrollArea;
class QWindow;
class QMdiSubWindow;

namespace qtview {

class WindowWidget final : public QMainWindow, public InputSink {
public:
    // `below` is the window under it on the same thread, which it covers until it closes.
    // `frame`: the frame's area the window opens in; nullptr for a window of its own.
    WindowWidget(const rt::WindowState& state, WindowWidget* below, QMdiArea* frame = nullptr);
    ~WindowWidget() override;

    rt::WindowId id() const { return model_.id; }
    // Where windows open inside this one; nullptr unless it is the frame.
    QMdiArea* frameArea() const { return frameArea_; }
    const rt::WindowState& model() const { return model_; }
    QWidget* controlWidget(int number) const; // the widget that shows a control; nullptr when none

    // The model changed: `changed` holds the property's new value.
    void windowChanged(const rt::WindowState& changed, rt::WindowProperty property);
    void controlChanged(const rt::Control& changed, rt::ControlProperty property);
    // The window closed on its thread: it hides at once (or once it has slid out, when its flags say so)
    // and deletes itself.
    void closeFromModel();

    // Without a tray area a window with a tray icon is never hidden out of reach: it waits minimised
    // on the taskbar, and restoring it from there counts as activating its tray icon.
    void keepOnTaskbar(bool keep);

    // Keys and mouse buttons pressed anywhere in the window, before its controls see them; true when
    // taken as an alert key or Esc.
    bool takeKey(const QKeyEvent& event);
    // Ctrl or Shift let go of with nothing else pressed meanwhile, when the focus control listens for it.
    void takeSoloModifier(const std::string& name);
    // A right click on another control gives it the focus first, so it is the one the click is about.
    bool takeMouseButton(QWidget* pressed, Qt::MouseButton button, Qt::KeyboardModifiers modifiers);
    // The wheel over any control but a text, when the window takes it.
    bool takeWheel(QWidget* turned, const QWheelEvent& event);
    bool takesMouseRight() const { return isAlertKey("MouseRight"); }
    // A widget of this window received the focus from the user.
    void focusReached(QWidget* widget);

    // InputSink
    void send(rt::Event input) override;
    void showAhead(const rt::Control& changed, rt::ControlProperty property) override;

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void buildControls();
    void connectPromptsToTheirControls();
    void refreshStates();
    void placeControls();
    // The control's place as declared, in pixels; a size left open is the widget's own.
    QRect declaredPlace(const rt::Control& control, const QWidget& widget) const;
    // The least client area that shows every control whole, anchored ones squeezed as far as they go.
    QSize leastClientSize() const;
    // Inside the frame: no smaller than that least size.
    void holdControlsWhole();
    void placeWindow();
    void slide(bool in); // from or to its size up and left of its place; moves are not the user's meanwhile
    QSize clientSize() const;
    // The client area's size that keeps the window whole on its screen; none inside the frame (no limit).
    QSize roomOnScreen() const;
    // Puts the client area in a scrolled area: it is larger than the screen, even laid out for it.
    void scrollClientArea();
    // The window's place and size in pixels from dialog units, and back (rt::WindowMetrics).
    rt::PixelRect inPixels(const rt::Rect& units) const;
    rt::Rect inUnits(const QRect& pixels) const;
    // Moved so that it lies whole on the screen, as far as its size lets it.
    QPoint onScreen(QPoint corner, QSize size) const;
    // The window manager's frame as it is known once shown; before, room for a title bar and borders.
    QMargins frameAround() const;
    void applyFlags(bool firstTime);
    void applyHidden();
    void releaseWindowsInside();
    void frameFollowsMinimum();
    void applyLook();
    QSize withMargin(const QRect& used) const; // the client area that holds controls using `used`
    // A control that grew (a longer caption) past the client area makes the window larger, on the screen.
    void growToHoldControls();
    void showWallpaper();
    void applyStatusZones();
    void applyFocus();
    void scheduleGeometryReport();
    void reportGeometry();
    bool isAlertKey(const std::string& name) const;
    bool finishTyping(const rt::Event& before);

    rt::WindowState model_;
    rt::FontMetrics metrics_{};
    QSize openedClient_; // the client area's size when the window opened, which anchored controls follow
    QWidget* client_ = nullptr;
    QScrollArea* scroller_ = nullptr; // holds the client area once it is larger than the screen
    QPixmap wallpaper_; // as the file holds it; shown stretched over the client area
    QMdiArea* frameArea_ = nullptr;       // this window's, when it is the frame
    QPointer<QMdiSubWindow> subWindow_;    // the one it is shown in, inside the frame
    std::vector<std::unique_ptr<ControlView>> views_; // by control number - 1; nullptr for none
    std::unordered_map<QWidget*, int> numbers_;       // focus widget -> control number
    int controlOf(QWidget* widget) const;             // 0 when it is no control's
    std::vector<QPointer<QLabel>> zones_;
    bool closing_ = false;
    bool shownOnce_ = false;
    QPointer<QWindow> over_; // the window it stands over, a form's; none for a window of its own
    bool overOnTop_ = false; // a form over a window kept on top stays on top too, or it would hide behind it
    bool keepOnTaskbar_ = false;
    bool applying_ = false; // model changes being applied: moves and resizes are not the user's
    bool sliding_ = false;
    bool reportScheduled_ = false;
};

} // namespace qtview
