#include "platform/qtview/KeyNames.h"

#include <QKeyEvent>
#include <QKeySequence>

namespace qtview {
namespace {

std::string modifierPrefix(Qt::KeyboardModifiers modifiers) {
    std::string prefix;
    if (modifiers & Qt::ControlModifier) {
        prefix += "Ctrl+";
    }
    if (modifiers & Qt::AltModifier) {
        prefix += "Alt+";
    }
    if (modifiers & Qt::ShiftModifier) {
        prefix += "Shift+";
    }
    return prefix;
}

bool isModifierKey(int key) {
    return key == Qt::Key_Control || key == Qt::Key_Shift || key == Qt::Key_Alt || key == Qt::Key_Meta ||
           key == Qt::Key_AltGr || key == Qt::Key_CapsLock || key == Qt::Key_NumLock || key == 0 ||
           key == Qt::Key_unknown;
}

} // namespace

std::string keyName(const QKeyEvent& event) {
    int key = event.key();
    if (isModifierKey(key)) {
        return {};
    }
    if (key == Qt::Key_Return) {
        key = Qt::Key_Enter;
    }
    if (key == Qt::Key_Backtab) {
        key = Qt::Key_Tab; // Shift+Tab arrives as its own key
    }
    const auto modifiers = event.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier);
    const std::string name = QKeySequence(key).toString(QKeySequence::PortableText).toStdString();
    return modifierPrefix(modifiers) + name;
}

std::string mouseButtonName(Qt::MouseButton button, Qt::KeyboardModifiers modifiers) {
    const char* name = button == Qt::LeftButton     ? "MouseLeft"
                       : button == Qt::RightButton  ? "MouseRight"
                       : button == Qt::MiddleButton ? "MouseCenter"
                                                    : nullptr;
    return name ? modifierPrefix(modifiers) + name : std::string();
}

} // namespace qtview
