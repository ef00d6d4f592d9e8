/*
 * Turns Qt key and mouse events into the runtime's names, with the modifiers held at the time
 * added by withModifiers. An empty name means there is nothing to report. Keys are looked up in a
 * table of the runtime's own names first, and Qt names the rest.
 */
#include "platform/qtview/KeyNames.h"

#include "platform/runtime/KeyNames.h"

#include <QKeyEvent>
#include <QKeySequence>

#include <map>

namespace qtview {
namespace {

// Of the modifiers, Ctrl, Alt and Shift are passed on; the Meta key is left out of the name.
rt::key::Modifiers held(Qt::KeyboardModifiers modifiers) {
    return {.ctrl = modifiers.testFlag(Qt::ControlModifier),
            .alt = modifiers.testFlag(Qt::AltModifier),
            .shift = modifiers.testFlag(Qt::ShiftModifier)};
}

// Lock keys and keys Qt could not identify count here too, so that keyName gives them no name.
bool isModifierKey(int key) {
    return key == Qt::Key_Control || key == Qt::Key_Shift || key == Qt::Key_Alt || key == Qt::Key_Meta ||
           key == Qt::Key_AltGr || key == Qt::Key_CapsLock || key == Qt::Key_NumLock || key == 0 ||
           key == Qt::Key_unknown;
}

// Keys with names of their own; letters, digits, function keys and characters are named by Qt.
const char* ownName(int key) {
    // Several Qt keys can share a name: the main Enter and the one on the keypad are both Enter.
    static const std::map<int, const char*> names{
        {Qt::Key_Escape, rt::key::Esc},       {Qt::Key_Return, rt::key::Enter}, {Qt::Key_Enter, rt::key::Enter},
        {Qt::Key_Tab, rt::key::Tab},          {Qt::Key_Backtab, rt::key::Tab},  {Qt::Key_Backspace, rt::key::Backspace},
        {Qt::Key_Insert, rt::key::Ins},       {Qt::Key_Delete, rt::key::Del},   {Qt::Key_Home, rt::key::Home},
        {Qt::Key_End, rt::key::End},          {Qt::Key_PageUp, rt::key::PgUp},  {Qt::Key_PageDown, rt::key::PgDown},
        {Qt::Key_Up, rt::key::Up},            {Qt::Key_Down, rt::key::Down},    {Qt::Key_Left, rt::key::Left},
        {Qt::Key_Right, rt::key::Right},      {Qt::Key_Space, rt::key::Space},
    };
    const auto found = names.find(key);
    return found == names.end() ? nullptr : found->second;
}

} // namespace

std::string keyName(const QKeyEvent& event) {
    const int key = event.key();
    if (isModifierKey(key)) {
        return {};
    }
    const char* own = ownName(key); // Shift+Tab arrives as a key of its own, named Tab here
    // PortableText gives the same names whatever language the interface is in, so they can be
    // compared with fixed ones.
    const std::string name =
        own ? std::string(own) : QKeySequence(key).toString(QKeySequence::PortableText).toStdString();
    return rt::key::withModifiers(held(event.modifiers()), name);
}

// Other keys give an empty name, Alt among them.
std::string soloModifierName(int key) {
    return key == Qt::Key_Control ? rt::key::CtrlAlone : key == Qt::Key_Shift ? rt::key::ShiftAlone : "";
}

std::string mouseButtonName(Qt::MouseButton button, Qt::KeyboardModifiers modifiers) {
    // Buttons other than these three, such as the back button, have no name and give an empty
    // string.
    const char* name = button == Qt::LeftButton     ? rt::key::MouseLeft
                       : button == Qt::RightButton  ? rt::key::MouseRight
                       : button == Qt::MiddleButton ? rt::key::MouseCenter
                                                    : nullptr;
    return name ? rt::key::withModifiers(held(modifiers), name) : std::string();
}

} // namespace qtview
