// The tray icons of the windows that ask for one.
//
//   icon double-clicked          -> TrayActivated to its window
//   icon's menu asked for        -> TrayMenuAsked to its window (which shows its menu with rt::popupMenu)
//   the tray area (re)appeared   -> TrayReady to every window with an icon
//
// A desktop without a tray area must not lose the program: the window then stays on the taskbar,
// minimised while the program has it hidden (WindowWidget::keepOnTaskbar), and the program log says so.
// The tray area is looked for again every few seconds (as often as asked); once it is there the icons move
// into it.
#pragma once

#include "platform/runtime/Event.h"

#include <QObject>
#include <QPointer>
#include <QSystemTrayIcon>
#include <QTimer>

#include <chrono>
#include <functional>
#include <map>
#include <memory>

namespace qtview {

class WindowWidget;

class TrayIcons final : public QObject {
public:
    TrayIcons(std::function<bool()> trayAvailable, std::chrono::milliseconds lookForTrayEvery);
    ~TrayIcons() override;

    // The window's tray property changed, or the window opened with one.
    void update(WindowWidget& window);
    void forget(rt::WindowId window);

    QSystemTrayIcon* iconOf(rt::WindowId window) const; // nullptr when the window has none in the tray

private:
    struct Entry {
        QPointer<WindowWidget> window;
        std::unique_ptr<QSystemTrayIcon> icon; // nullptr while the desktop has no tray area
    };
    void showInTray(Entry& entry);
    void lookForTray();
    static void post(rt::WindowId window, rt::EventNumber number);

    std::function<bool()> trayAvailable_;
    std::map<rt::WindowId, Entry> entries_;
    QTimer retry_;
};

} // namespace qtview
