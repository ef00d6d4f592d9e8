// One control of a window drawn with Qt: made from the control's model and changed property by property.
//
// Controls sit flat on the window's client area at the place their model gives (dialog units of the
// window's client area, whatever group, option or tab they belong to), so a group or sheet is drawn
// behind its controls and whether a control shows follows the model's rules (a hidden group hides its
// controls, only the chosen tab shows its own). Menus, items and toolbars live in the window's menu bar
// and toolbars instead.
//
// What the user does goes back through the window's InputSink as an event carrying the control's new
// value; nothing changes the model here. Setting a widget from the model never sends an event.
#pragma once

#include "platform/runtime/Control.h"
#include "platform/runtime/Event.h"

#include <QObject>

#include <deque>
#include <string>

class QAction;
class QWidget;

namespace qtview {

// Where a control's input goes: the window fills in its id and posts it to the owning runtime thread.
class InputSink {
public:
    virtual ~InputSink() = default;
    virtual void send(rt::Event input) = 0;
    // A user's change the window can show at once, before the owning thread confirms it (a chosen tab).
    virtual void showAhead(const rt::Control& changed, rt::ControlProperty property) = 0;
};

class ControlView {
public:
    ControlView(const rt::Control& control, InputSink& sink) : number_(control.number), sink_(sink) {}
    virtual ~ControlView() = default;
    ControlView(const ControlView&) = delete;
    ControlView& operator=(const ControlView&) = delete;

    int number() const { return number_; }

    // The widget placed on the client area at the control's position; nullptr for a control drawn
    // elsewhere (a tab, a menu item, a toolbar button) or not at all.
    virtual QWidget* placedWidget() { return nullptr; }
    // The widget that takes the focus and shows the tip; nullptr when the control has none.
    virtual QWidget* focusWidget() { return placedWidget(); }

    // Applies one property the model changed (the control holds the model's values).
    virtual void apply(const rt::Control& control, rt::ControlProperty property);
    // Shown and enabled in effect, groups and tabs included.
    virtual void setShown(bool shown);
    virtual void setEnabled(bool enabled);
    // Sends what the user typed and has not yet left (a field keeps it until the focus moves on); false
    // when the typed text cannot be read, refused with a beep and kept, with the focus, for the user to mend.
    virtual bool finishTyping() { return true; }

    // A control on a toolbar is shown through the toolbar's action for it and is not placed.
    void putOnToolbar(QAction* action) { toolbarAction_ = action; }
    bool onToolbar() const { return toolbarAction_ != nullptr; }

protected:
    void send(rt::Event input);
    // Sends the control's accepted event (or another) with the value the user gave it.
    void sendValue(std::string value, rt::EventNumber number = rt::event::Accepted);
    // True when the model's value is only the echo of what this control sent last (the widget shows it
    // already, or something newer the user has typed since).
    bool isEcho(const std::string& value);
    InputSink& sink() { return sink_; }
    // The context of every signal connection of the view: they end with the view, even while its
    // widgets are still being taken down.
    QObject* context() { return &context_; }

    // Colours and font of the control on its widget, over the window's.
    void applyLook(QWidget& widget, const rt::Control& control);

private:
    QObject context_;
    const int number_;
    InputSink& sink_;
    std::deque<std::string> sentValues_; // oldest first, until the model echoes them
    QAction* toolbarAction_ = nullptr;
};

// The font and colours of a control or window over what its parent gives it; attributes left at
// "inherited" follow the parent.
void applyFontAndColours(QWidget& widget, const rt::Font& font, const rt::Colours& colours);

} // namespace qtview
