// The GUI-thread half of the Qt view: every open window, the tray icons, the dialogs and the clipboard.
// Only the GUI thread touches it; QtView hands it the runtime's reports in the order they were made.
#pragma once

#include "platform/qtview/DialogPresenter.h"
#include "platform/qtview/TrayIcons.h"
#include "platform/runtime/View.h"

#include <QObject>
#include <QPointer>

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <vector>

class QMdiArea;
class QWidget;

namespace qtview {

class WindowWidget;

class Renderer final : public QObject {
public:
    Renderer(std::function<bool()> trayAvailable, std::chrono::milliseconds lookForTrayEvery);
    ~Renderer() override;

    void windowOpened(const rt::WindowState& window);
    void windowChanged(const rt::WindowState& changed, rt::WindowProperty property);
    void controlChanged(rt::WindowId window, const rt::Control& changed, rt::ControlProperty property);
    void windowClosed(rt::WindowId window);
    void showDialog(std::shared_ptr<rt::DialogCall> call);
    void putOnClipboard(const std::string& text);

    // Closes every dialog (each answers its default) and every window.
    void closeAll();

    WindowWidget* window(rt::WindowId id) const;
    const TrayIcons& trayIcons() const { return trays_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    WindowWidget* windowOfWidget(QObject* object) const;
    WindowWidget* windowBelow(const rt::WindowState& window) const;
    QMdiArea* frameArea() const; // the open frame's, if any

    std::map<rt::WindowId, std::unique_ptr<WindowWidget>> windows_;
    // Closed windows taking themselves down once their events (and their slide out) are over: those still up
    // when the view goes are taken down with it, as no event loop runs any more to do it.
    std::vector<QPointer<WindowWidget>> closing_;
    TrayIcons trays_;
    DialogPresenter dialogs_;
    struct LastInput {
        const QEvent* event = nullptr;
        int type = 0;
        quint64 timestamp = 0;
        friend bool operator==(const LastInput&, const LastInput&) = default;
    };
    LastInput lastInput_;
    // Ctrl or Shift while it is held with nothing else pressed since; 0 otherwise.
    int soloModifier_ = 0;
};

} // namespace qtview
