// One drag-and-drop path between two controls of a window, told apart from the window's other paths by
// its identifier. A window keeps one object per path, sets it up once its window has opened and offers it
// every event; the field choosers override Dropped to move the dragged entry.
//
//   DragDropIds add;
//   add.Init(window, "?AVAILABLE", "?CHOSEN", procedure + "::Add");
//   ... if (add.TakeEvent(event)) continue;
#pragma once

#include "platform/runtime/Window.h"

#include <string>
#include <string_view>

class DragDropIds {
public:
    virtual ~DragDropIds() = default;

    // Registers the identifier (trailing blanks removed; an empty one becomes one blank) on both controls.
    // A control whose sixteen places are taken gets no path; the programmer is told and the window goes on.
    void Init(rt::Window& window, std::string_view dragControl, std::string_view dropControl,
              std::string_view identifier);
    void Kill();

    // True when the event was this path's drag or drop and was handled here.
    bool TakeEvent(const rt::Event& event);

    const std::string& identifier() const { return identifier_; }
    // When on, a drop first selects the drop control's row under the mouse.
    void setSelectOnDrop(bool on) { selectOnDrop_ = on; }

protected:
    // The drag with this identifier was dropped somewhere.
    virtual void Dragged() {}
    // A drop with this identifier arrived on the drop control.
    virtual void Dropped() {}

    rt::Window* window() const { return window_; }

private:
    rt::Window* window_ = nullptr;
    std::string identifier_;
    int dragControl_ = 0;
    int dropControl_ = 0;
    bool selectOnDrop_ = false;
};
