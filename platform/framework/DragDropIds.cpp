/*
 * Ties a drag control and a drop control together by an identifier, and calls Dragged or Dropped
 * when an event matches both the identifier and the control number stored by Init.
 */
#include "platform/framework/DragDropIds.h"

#include "platform/runtime/Dialogs.h"

namespace {

std::string withoutTrailingBlanks(std::string_view text) {
    const auto end = text.find_last_not_of(' ');
    return end == std::string_view::npos ? std::string() : std::string(text.substr(0, end + 1));
}

void tellProgrammer(std::string text) {
    rt::message(std::move(text), "Programmer Error!", rt::Icon::Information, rt::Button::Ok);
}

} // namespace

void DragDropIds::Init(rt::Window& window, std::string_view dragControl, std::string_view dropControl,
                       std::string_view identifier) {
    window_ = &window;
    identifier_ = withoutTrailingBlanks(identifier);
    // An empty identifier would equal the empty dragId of an event that carries none.
    if (identifier_.empty())
        identifier_ = " ";
    // Zero means no path on this side; TakeEvent turns away control 0 first, so it never matches.
    dragControl_ = window.addDragId(dragControl, identifier_) ? window.number(dragControl) : 0;
    if (dragControl_ == 0)
        tellProgrammer("Too many DragIDs!");
    dropControl_ = window.addDropId(dropControl, identifier_) ? window.number(dropControl) : 0;
    if (dropControl_ == 0)
        tellProgrammer("Too many DropIDs!");
}

void DragDropIds::Kill() {
    window_ = nullptr;
    dragControl_ = 0;
    dropControl_ = 0;
}

bool DragDropIds::TakeEvent(const rt::Event& event) {
    if (window_ == nullptr || event.control == 0 || event.dragId != identifier_)
        return false;
    if (event.is(rt::event::Drag) && event.control == dragControl_) {
        Dragged();
        return true;
    }
    if (event.is(rt::event::Drop) && event.control == dropControl_) {
        // The row is selected before Dropped runs, so an override can read it as the selection.
        if (selectOnDrop_ && event.row > 0)
            window_->setSelection(event.useName, event.row);
        Dropped();
        return true;
    }
    return false;
}
