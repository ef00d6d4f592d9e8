/*
 * Passes calls from any thread to the Renderer, which lives on the desktop's thread. Each call
 * copies what it needs into a function, and post() queues that on the renderer, so the work runs
 * later and in the order it was posted. mutex_ guards the pointer to the renderer; shutdown()
 * clears it, and from then on new work is turned away. Printing goes past the renderer to a thread
 * of its own.
 */
#include "platform/qtview/QtView.h"

#include "platform/qtview/Fonts.h"
#include "platform/qtview/PrintJob.h"
#include "platform/qtview/Renderer.h"
#include "platform/qtview/WindowWidget.h"

#include <QGuiApplication>
#include <QScreen>
#include <QSystemTrayIcon>

namespace qtview {

QtView::QtView() : QtView(Options{}) {}

QtView::QtView(Options options) {
    auto trayAvailable = options.trayAvailable
                             ? std::move(options.trayAvailable)
                             : std::function<bool()>(&QSystemTrayIcon::isSystemTrayAvailable);
    // A QObject belongs to the thread that makes it, so this constructor has to run on the
    // desktop's thread for the queued work to run there.
    renderer_ = new Renderer(std::move(trayAvailable), options.lookForTrayEvery);
    keepScreenSize();
}

void QtView::keepScreenSize() {
    QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    // Width and height are packed into one number, width in the upper 32 bits, so that they change
    // together: 1920 by 1080 is kept as 1920 << 32 | 1080. The function holds a copy of the
    // screen_ pointer rather than this object, and the connection ends with the renderer.
    const auto keep = [kept = screen_](const QRect& geometry) {
        *kept = static_cast<std::uint64_t>(geometry.width()) << 32 |
                static_cast<std::uint32_t>(geometry.height());
    };
    keep(screen->geometry());
    QObject::connect(screen, &QScreen::geometryChanged, renderer_, keep);
}

rt::ScreenSize QtView::screenSize() const {
    // Read once, so both halves come from the same screen size.
    const std::uint64_t kept = *screen_;
    return {static_cast<int>(kept >> 32), static_cast<int>(kept & 0xFFFFFFFF)};
}

rt::FontMetrics QtView::fontMetrics(const rt::Font& windowFont) const {
    // Fonts may be measured on any thread; the desktop's font is only read here.
    return metricsOf(toQFont(windowFont, QGuiApplication::font()));
}

QtView::~QtView() {
    // The last holder may be a runtime thread: the renderer goes on its own thread.
    std::lock_guard lock(mutex_);
    if (renderer_) {
        renderer_->deleteLater();
    }
}

void QtView::shutdown() {
    // The pointer is taken out under the lock but the windows are closed outside it, so a post()
    // made during closeAll() does not wait on this lock; it finds no renderer and returns false.
    Renderer* renderer = nullptr;
    {
        std::lock_guard lock(mutex_);
        renderer = renderer_.data();
        renderer_ = nullptr;
    }
    if (renderer) {
        renderer->closeAll();
        // Deleted directly, so this has to run on the renderer's own thread. Qt discards the calls
        // still queued for it, along with what they hold.
        delete renderer;
    }
}

bool QtView::post(std::function<void(Renderer&)> work) {
    // Held until the work is queued, so shutdown() cannot delete the renderer between the test and
    // the call.
    std::lock_guard lock(mutex_);
    if (!renderer_) {
        return false;
    }
    // Raised before queuing; otherwise the desktop's thread could finish the work and lower the
    // count first.
    ++*pending_;
    Renderer* renderer = renderer_.data();
    // Queued even when called on the desktop's thread, so the work never runs inside post() with
    // the lock held. The bare pointer in the function is sound because Qt runs the call only while
    // the renderer exists.
    QMetaObject::invokeMethod(
        renderer,
        [renderer, work = std::move(work), pending = pending_] {
            work(*renderer);
            --*pending;
        },
        Qt::QueuedConnection);
    return true;
}

void QtView::windowOpened(const rt::WindowState& window) {
    post([window](Renderer& renderer) { renderer.windowOpened(window); });
}

void QtView::windowChanged(const rt::WindowState& window, rt::WindowProperty property) {
    // Only the property travels: a window's controls may hold long lists.
    rt::WindowState changed;
    changed.id = window.id;
    // Fills in this one property; the others keep their defaults and mean nothing to the receiver.
    rt::copyProperty(property, window, changed);
    post([changed = std::move(changed), property](Renderer& renderer) {
        renderer.windowChanged(changed, property);
    });
}

void QtView::controlChanged(const rt::WindowState& window, const rt::Control& control,
                            rt::ControlProperty property) {
    rt::Control changed;
    // The number and the window's id are what the renderer finds the control by.
    changed.number = control.number;
    rt::copyProperty(property, control, changed);
    post([id = window.id, changed = std::move(changed), property](Renderer& renderer) {
        renderer.controlChanged(id, changed, property);
    });
}

void QtView::windowClosed(const rt::WindowState& window) {
    post([id = window.id](Renderer& renderer) { renderer.windowClosed(id); });
}

void QtView::showDialog(std::shared_ptr<rt::DialogCall> call) {
    // A dialog that never reaches the screen (the view shut down first) still answers its thread.
    struct DefaultUnlessShown {
        std::shared_ptr<rt::DialogCall> call;
        bool shown = false;
        // Runs when the last holder lets go: after post() refused the work, after Qt dropped it
        // from the queue, or after the dialog was handed over, when the flag keeps it silent.
        ~DefaultUnlessShown() {
            if (!shown) {
                call->answer(rt::defaultAnswer(call->request()));
            }
        }
    };
    // Shared because std::function needs copyable contents; all copies use one flag, so the
    // default answer is given at most once.
    auto guard = std::make_shared<DefaultUnlessShown>();
    guard->call = std::move(call);
    post([guard](Renderer& renderer) {
        // From here on, answering the call is up to the renderer.
        guard->shown = true;
        renderer.showDialog(guard->call);
    });
}

void QtView::clipboardChanged(const std::string& text) {
    post([text](Renderer& renderer) { renderer.putOnClipboard(text); });
}

void QtView::waitCursor(bool wait) {
    // Comings and goings arrive paired and in order, so the override stack stays balanced.
    post([wait](Renderer&) {
        if (wait) {
            QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        } else {
            QGuiApplication::restoreOverrideCursor();
        }
    });
}

bool QtView::print(const pages::PrintRequest& request) {
    startPrintJob(request);
    return true;
}

QWidget* QtView::window(rt::WindowId id) const {
    std::lock_guard lock(mutex_);
    // Null once shutdown() has taken the renderer away.
    return renderer_ ? renderer_->window(id) : nullptr;
}

QSystemTrayIcon* QtView::trayIcon(rt::WindowId id) const {
    std::lock_guard lock(mutex_);
    return renderer_ ? renderer_->trayIcons().iconOf(id) : nullptr;
}

} // namespace qtview
