// A window on its runtime thread: the model of one open window and its accept loop.
//
//   void UpdateToDoCats() {
//       rt::Window window(kWindow);           // opens on this thread, on top of its other windows
//       while (auto event = window.accept()) { // OpenWindow first; nullopt once the window has closed
//           if (event->is(rt::event::Accepted, "?OK")) window.requestClose();
//       }
//   }
//
// Rules of the accept loop:
//  1. A window belongs to the thread that opened it; only that thread touches it. Windows opened on one
//     thread nest: the newest is on top, and only the top window's accept loop runs, so the windows
//     below get no input (and no timer) until it closes. Close them in reverse order (RAII does).
//  2. `accept` returns OpenWindow first, then the thread's queued events in order of arrival, and Timer
//     whenever the window's timer (hundredths of a second) has elapsed while nothing else was waiting.
//     Timers never pile up: a window that was busy for five periods gets one Timer event.
//  3. A close request (CloseWindow with its reason, or CloseDown) is returned to the handler; unless the
//     handler calls `cancelClose()` before its next `accept()`, that next call closes the window and
//     returns nullopt. Leaving the loop (break, return, an exception) closes the window as well. A
//     close-down is for the whole thread: each window below the top gets its own CloseDown in turn, and a
//     dialog the thread waits on (or asks from then on) takes its default answer.
//  4. Input from the View updates the model before the handler sees it: an event with a value sets the
//     control's value, a list row or tab sets the selection, Selected moves the focus, Sized moves the
//     window, Iconize and Restore set the minimised state.
//  5. Every change of a property is told to the View. Properties are addressed by use name; a name the
//     window does not have is written to the program log and changes nothing (reads give an empty value).
//  6. The View first hears of a window when its thread first waits for input (or opens another window over
//     it), with everything its handler set up by then: the user never sees, nor types into, a window whose
//     title, fields and focus are still being set.
#pragma once

#include "platform/runtime/Event.h"
#include "platform/runtime/WindowSpec.h"
#include "platform/runtime/WindowState.h"

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace rt {

class View;

namespace detail {
struct ThreadState;
void showWindowsOf(ThreadState& thread);
}

class Window {
public:
    // Opens the window on the calling runtime thread; throws std::logic_error on any other thread.
    explicit Window(const WindowSpec& spec);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    std::optional<Event> accept();
    void cancelClose();
    // Posts a close request to this window (CloseWindow with the reason); the handler sees it like any other.
    void requestClose(CloseReason reason = CloseReason::Button);
    // Posts the control's accepted event to this thread, as if the user had pressed it.
    void press(std::string_view useName);
    void close(); // at once, without an event; the next accept() returns nullopt

    WindowId id() const { return state_.id; }
    ThreadNumber thread() const { return state_.thread; }
    bool isOpen() const { return !closed_; }
    const WindowState& state() const { return state_; }

    // Controls.
    bool has(std::string_view useName) const { return state_.find(useName) != nullptr; }
    int number(std::string_view useName) const;             // 0 when unknown
    const Control* control(std::string_view useName) const; // nullptr (logged) when unknown

    std::string text(std::string_view useName) const;
    void setText(std::string_view useName, std::string text);
    std::string value(std::string_view useName) const;
    void setValue(std::string_view useName, std::string value);
    bool checked(std::string_view useName) const; // a check's value is its on value
    void setChecked(std::string_view useName, bool checked);
    bool enabled(std::string_view useName) const; // its own state, groups aside
    void setEnabled(std::string_view useName, bool enabled);
    void enable(std::string_view useName) { setEnabled(useName, true); }
    void disable(std::string_view useName) { setEnabled(useName, false); }
    bool hidden(std::string_view useName) const;
    void setHidden(std::string_view useName, bool hidden);
    void hide(std::string_view useName) { setHidden(useName, true); }
    void unhide(std::string_view useName) { setHidden(useName, false); }
    void setReadOnly(std::string_view useName, bool readOnly);
    void setTabStop(std::string_view useName, bool tabStop);
    void setTip(std::string_view useName, std::string tip);
    // The text the first status zone shows while the control has the focus; a control without one leaves
    // the zone to the window's own text (the last one set with setStatusText).
    void setStatus(std::string_view useName, std::string text);
    void setIcon(std::string_view useName, std::string file);
    void setImageLayout(std::string_view useName, ImageLayout layout);
    void setPicture(std::string_view useName, std::string picture);
    void setFont(std::string_view useName, Font font);
    void setColours(std::string_view useName, Colours colours);
    void setPosition(std::string_view useName, Rect position);
    void setChoices(std::string_view useName, std::vector<Choice> choices);
    void setColumns(std::string_view useName, std::vector<Column> columns);
    const std::vector<ListRow>& rows(std::string_view useName) const;
    void setRows(std::string_view useName, std::vector<ListRow> rows); // keeps the selection within the rows
    // Where the rows a paged list holds stand in the whole list (a scroll bar shows it).
    void setPage(std::string_view useName, ListPage page);
    int selection(std::string_view useName) const;
    void setSelection(std::string_view useName, int row);
    void setRange(std::string_view useName, int low, int high);
    void setAlertKeys(std::string_view useName, std::vector<std::string> keys);
    bool addDragId(std::string_view useName, std::string id); // false when the control holds kMaxDragIds
    bool addDropId(std::string_view useName, std::string id);
    void select(std::string_view useName); // gives the control the focus
    int focus() const { return state_.focus; }

    // The window itself.
    const std::string& caption() const { return state_.caption; }
    void setCaption(std::string caption);
    Rect position() const { return state_.position; }
    void setPosition(Rect position);
    // Puts the window's corner at that point of the screen, to the pixel; `position` is the same place in
    // units (what is kept of it) and its size.
    void placeByPixels(PixelPoint corner, Rect position);
    void setWindowIcon(std::string file);
    void setWindowFont(Font font);
    int timer() const { return state_.timer; }
    void setTimer(int hundredths);          // restarts the period; 0 stops it
    // The running timer's next tick comes this long from now, finer than its hundredths; the period stays.
    void setNextTick(std::chrono::microseconds after);
    std::string statusText(int zone) const; // zones from 1
    void setStatusText(int zone, std::string text);
    bool isHidden() const { return state_.flags.hidden; }
    void show();
    void hide();
    bool isMinimised() const { return state_.minimised; }
    void setMinimised(bool minimised);
    void setOnTop(bool onTop);
    void bringToFront();
    void setWindowAlertKeys(std::vector<std::string> keys);
    void addWindowAlertKey(std::string_view key); // nothing when the window lists it already
    void showTrayIcon(std::string icon, std::string tip); // shows or changes the window's tray icon
    void removeTrayIcon();

private:
    Control* findOrLog(std::string_view useName);
    const Control* findOrLog(std::string_view useName) const;
    template <class Apply> void change(std::string_view useName, ControlProperty property, Apply apply);
    void changeWindow(WindowProperty property);
    void applyInput(Event& event);
    void focusMoved();
    void writeStatusZone(int zone, std::string text);
    bool applyRemoteChange(const Event& event);
    Event take();
    void publish();
    friend void detail::showWindowsOf(detail::ThreadState& thread);
    std::shared_ptr<View> publishedView() const; // nullptr until the View has heard of the window

    detail::ThreadState* thread_;
    WindowState state_;
    bool opened_ = false;
    bool published_ = false;
    bool closePending_ = false;
    bool closeDownGiven_ = false; // a close-down reaches each window of its thread once
    bool closed_ = false;
    std::string ownStatus_; // the window's own text of its first status zone
};

// Writes a status-bar zone of the window on top of another thread (the main window's first zone, say).
// The change reaches that window through its queue, in order with the events posted before it.
bool setStatusTextOn(ThreadNumber thread, int zone, std::string text);

} // namespace rt
