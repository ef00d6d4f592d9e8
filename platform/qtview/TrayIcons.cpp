/*
 * Keeps one entry for each window that wants a tray icon and turns clicks on the icon into events
 * for that window. Changes come in through update, which drops the entry, refreshes its icon,
 * makes one, or holds the window on the taskbar and starts the timer. An entry without an icon is
 * thus one still waiting, and lookForTray serves those once the tray is there.
 */
#include "platform/qtview/TrayIcons.h"

#include "platform/core/ProgramLog.h"
#include "platform/qtview/PictureFiles.h"
#include "platform/qtview/WindowWidget.h"

#include <QApplication>
#include <QStyle>

namespace qtview {
namespace {

QIcon trayPicture(const std::string& file) {
    QIcon icon = loadIcon(file);
    // An empty icon would leave nothing to click in the tray.
    return icon.isNull() ? QApplication::style()->standardIcon(QStyle::SP_ComputerIcon) : icon;
}

} // namespace

TrayIcons::TrayIcons(std::function<bool()> trayAvailable, std::chrono::milliseconds lookForTrayEvery)
    : trayAvailable_(std::move(trayAvailable)) {
    // Only the interval is set here; the timer first runs when update finds no tray.
    retry_.setInterval(lookForTrayEvery);
    connect(&retry_, &QTimer::timeout, this, [this] { lookForTray(); });
}

TrayIcons::~TrayIcons() = default;

void TrayIcons::post(rt::WindowId window, rt::EventNumber number) {
    rt::Event input;
    input.number = number;
    input.window = window;
    rt::postInput(std::move(input));
}

void TrayIcons::update(WindowWidget& window) {
    const rt::TrayIcon& tray = window.model().tray;
    const rt::WindowId id = window.id();
    if (!tray.shown) {
        forget(id);
        return;
    }
    // An entry already there is left as it is, so added is true only for a new one and the log
    // gets a single line however often a waiting window is updated.
    auto [found, added] = entries_.try_emplace(id);
    Entry& entry = found->second;
    entry.window = &window;
    if (entry.icon) {
        entry.icon->setIcon(trayPicture(tray.icon));
        entry.icon->setToolTip(QString::fromStdString(tray.tip));
        return;
    }
    if (trayAvailable_()) {
        showInTray(entry);
        return;
    }
    if (added) {
        core::writeLog("The desktop has no tray area: \"" + window.model().caption +
                       "\" stays on the taskbar instead");
    }
    window.keepOnTaskbar(true);
    // Starting a running timer only begins its interval anew, so one timer serves all waiting
    // windows.
    retry_.start();
}

// The entry's window must not be null: update has just set it, and lookForTray tests it.
void TrayIcons::showInTray(Entry& entry) {
    WindowWidget& window = *entry.window;
    const rt::WindowId id = window.id();
    entry.icon = std::make_unique<QSystemTrayIcon>(trayPicture(window.model().tray.icon));
    entry.icon->setObjectName(QString::fromStdString(window.model().procedure));
    entry.icon->setToolTip(QString::fromStdString(window.model().tray.tip));
    // The handler holds the window's id and no pointer to its widget. Other reasons, such as a
    // single click, post nothing.
    connect(entry.icon.get(), &QSystemTrayIcon::activated, this,
            [id](QSystemTrayIcon::ActivationReason reason) {
                if (reason == QSystemTrayIcon::DoubleClick) {
                    post(id, rt::event::TrayActivated);
                } else if (reason == QSystemTrayIcon::Context) {
                    post(id, rt::event::TrayMenuAsked);
                }
            });
    entry.icon->show();
    // This comes after the icon shows, because a window the program has hidden now leaves the
    // taskbar.
    window.keepOnTaskbar(false);
}

void TrayIcons::forget(rt::WindowId window) {
    const auto found = entries_.find(window);
    if (found == entries_.end()) {
        return;
    }
    // The QPointer is null if the widget has already gone; erasing the entry then still removes
    // the icon.
    if (found->second.window) {
        found->second.window->keepOnTaskbar(false);
    }
    entries_.erase(found);
}

void TrayIcons::lookForTray() {
    if (!trayAvailable_()) {
        return;
    }
    retry_.stop();
    for (auto& [id, entry] : entries_) {
        // Windows that already have an icon are passed over and get no TrayReady.
        if (!entry.icon && entry.window) {
            showInTray(entry);
            post(id, rt::event::TrayReady);
        }
    }
}

// The entry keeps ownership, so the pointer is good only until forget erases it.
QSystemTrayIcon* TrayIcons::iconOf(rt::WindowId window) const {
    const auto found = entries_.find(window);
    return found == entries_.end() ? nullptr : found->second.icon.get();
}

} // namespace qtview
