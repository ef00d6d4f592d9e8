#include "platform/qtview/Renderer.h"

#include "platform/qtview/KeyNames.h"
#include "platform/qtview/WindowWidget.h"
#include "platform/runtime/Clipboard.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>

namespace qtview {

Renderer::Renderer(std::function<bool()> trayAvailable, std::chrono::milliseconds lookForTrayEvery)
    : trays_(std::move(trayAvailable), lookForTrayEvery) {
    qApp->installEventFilter(this);
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        if (WindowWidget* window = windowOfWidget(now)) {
            window->focusReached(now);
        }
    });
    QClipboard* clipboard = QGuiApplication::clipboard();
    rt::takeClipboardFromDesktop(clipboard->text().toStdString());
    connect(clipboard, &QClipboard::dataChanged, this,
            [clipboard] { rt::takeClipboardFromDesktop(clipboard->text().toStdString()); });
}

Renderer::~Renderer() {
    closeAll();
    qApp->removeEventFilter(this);
}

void Renderer::closeAll() {
    dialogs_.closeAll();
    for (auto& [id, window] : windows_) {
        trays_.forget(id);
        window->closeFromModel();
    }
    // Forms first: a window is taken down after the windows opened over it.
    while (!windows_.empty()) {
        windows_.erase(std::prev(windows_.end()));
    }
    for (const QPointer<WindowWidget>& closed : closing_) {
        delete closed.data();
    }
    closing_.clear();
}

WindowWidget* Renderer::window(rt::WindowId id) const {
    const auto found = windows_.find(id);
    return found == windows_.end() ? nullptr : found->second.get();
}

WindowWidget* Renderer::windowOfWidget(QObject* object) const {
    // The nearest window around the widget: a window inside the frame is not the frame's.
    WindowWidget* window = nullptr;
    for (auto* widget = qobject_cast<QWidget*>(object); widget && !window; widget = widget->parentWidget()) {
        window = dynamic_cast<WindowWidget*>(widget);
    }
    // Only windows of this renderer, never one being taken down.
    return window && this->window(window->id()) == window ? window : nullptr;
}

QMdiArea* Renderer::frameArea() const {
    for (const auto& [id, open] : windows_) {
        if (open->frameArea()) {
            return open->frameArea();
        }
    }
    return nullptr;
}

WindowWidget* Renderer::windowBelow(const rt::WindowState& window) const {
    for (const auto& [id, open] : windows_) {
        if (open->model().thread == window.thread && open->model().depth == window.depth - 1) {
            return open.get();
        }
    }
    return nullptr;
}

void Renderer::windowOpened(const rt::WindowState& window) {
    auto widget = std::make_unique<WindowWidget>(window, window.depth > 0 ? windowBelow(window) : nullptr,
                                                 window.flags.insideFrame ? frameArea() : nullptr);
    WindowWidget& opened = *widget;
    windows_[window.id] = std::move(widget);
    if (window.tray.shown) {
        trays_.update(opened);
    }
}

void Renderer::windowChanged(const rt::WindowState& changed, rt::WindowProperty property) {
    WindowWidget* widget = window(changed.id);
    if (!widget) {
        return;
    }
    widget->windowChanged(changed, property);
    if (property == rt::WindowProperty::Tray) {
        trays_.update(*widget);
    }
}

void Renderer::controlChanged(rt::WindowId id, const rt::Control& changed, rt::ControlProperty property) {
    if (WindowWidget* widget = window(id)) {
        widget->controlChanged(changed, property);
    }
}

void Renderer::windowClosed(rt::WindowId id) {
    const auto found = windows_.find(id);
    if (found == windows_.end()) {
        return;
    }
    trays_.forget(id);
    // It takes itself down once the events it is part of (and its slide out) are over.
    WindowWidget* closed = found->second.release();
    windows_.erase(found);
    std::erase_if(closing_, [](const QPointer<WindowWidget>& gone) { return gone.isNull(); });
    closing_.emplace_back(closed);
    closed->closeFromModel();
}

void Renderer::showDialog(std::shared_ptr<rt::DialogCall> call) {
    QWidget* owner = window(call->owner());
    dialogs_.show(std::move(call), owner);
}

void Renderer::putOnClipboard(const std::string& text) {
    QGuiApplication::clipboard()->setText(QString::fromStdString(text));
}

bool Renderer::eventFilter(QObject* watched, QEvent* event) {
    const auto type = event->type();
    if (type != QEvent::KeyPress && type != QEvent::KeyRelease && type != QEvent::MouseButtonPress &&
        type != QEvent::ContextMenu && type != QEvent::Wheel) {
        return false;
    }
    WindowWidget* window = windowOfWidget(watched);
    if (!window) {
        return false;
    }
    if (type == QEvent::KeyPress || type == QEvent::KeyRelease) {
        // A key goes first to the focus widget (or the window when nothing has focus), then to each parent
        // that the one before ignored it: it is looked at once, where it arrives.
        QWidget* focus = QApplication::focusWidget();
        if (watched != (focus ? static_cast<QObject*>(focus) : static_cast<QObject*>(window))) {
            return false;
        }
        // A dialog or popup the window owns (a message, a drop list's list) takes its own keys: Enter there is
        // its own button's, never the window's default button.
        if (focus && focus->window() != window->window()) {
            return false;
        }
        const auto& key = static_cast<const QKeyEvent&>(*event);
        if (key.isAutoRepeat()) {
            return type == QEvent::KeyPress && window->takeKey(key);
        }
        if (type == QEvent::KeyRelease) {
            // Ctrl or Shift alone counts when it is let go of, so Ctrl with a click is never Ctrl alone too.
            if (key.key() == soloModifier_) {
                window->takeSoloModifier(soloModifierName(soloModifier_));
            }
            soloModifier_ = 0;
            return false;
        }
        const bool modifierAlone = !soloModifierName(key.key()).empty() &&
                                   (key.modifiers() & ~(Qt::ControlModifier | Qt::ShiftModifier)) == Qt::NoModifier;
        soloModifier_ = modifierAlone && (soloModifier_ == 0 || soloModifier_ == key.key()) ? key.key() : 0;
        return window->takeKey(key);
    }
    soloModifier_ = 0;
    // The same event goes on to each parent of a widget that ignores it: it is looked at once.
    const auto& input = static_cast<const QInputEvent&>(*event);
    const LastInput seen{event, type, input.timestamp()};
    if (seen == lastInput_) {
        return false;
    }
    lastInput_ = seen;
    switch (type) {
    case QEvent::MouseButtonPress: {
        const auto& mouse = static_cast<const QMouseEvent&>(*event);
        return window->takeMouseButton(static_cast<QWidget*>(watched), mouse.button(), mouse.modifiers());
    }
    case QEvent::Wheel:
        return window->takeWheel(static_cast<QWidget*>(watched), static_cast<const QWheelEvent&>(*event));
    default:
        // A right button taken as an alert key brings no menu of its own.
        return window->takesMouseRight();
    }
}

} // namespace qtview
