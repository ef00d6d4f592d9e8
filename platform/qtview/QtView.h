// The Qt view: the runtime's windows, dialogs, tray icons and clipboard shown on the desktop.
//
//   QApplication app(argc, argv);
//   auto view = std::make_shared<qtview::QtView>();     // on the GUI thread, after the application
//   rt::attachView(view);
//   ... runtime threads open windows and ask dialogs; app.exec() serves them ...
//   rt::attachView(nullptr);
//   view->shutdown();                                    // on the GUI thread, before the application goes
//
// The runtime reports from its own threads; every report is handed to the GUI thread as a queued call,
// in the order it was made, and none of them blocks the reporting thread. A dialog blocks only the
// thread that asked it: the GUI thread opens it and answers when the user is done. Reports' pages are
// printed by print jobs of their own (PrintJob.h).
#pragma once

#include "platform/runtime/View.h"

#include <QPointer>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>

class QSystemTrayIcon;
class QWidget;

namespace qtview {

class Renderer;

class QtView final : public rt::View {
public:
    struct Options {
        // Whether the desktop has a tray area; Qt's own answer unless a test says otherwise.
        std::function<bool()> trayAvailable{};
        // How often a desktop without a tray area is looked at again.
        std::chrono::milliseconds lookForTrayEvery{5000};
    };

    QtView();
    explicit QtView(Options options);
    ~QtView() override;
    QtView(const QtView&) = delete;
    QtView& operator=(const QtView&) = delete;

    // rt::View, from any thread.
    void windowOpened(const rt::WindowState& window) override;
    void windowChanged(const rt::WindowState& window, rt::WindowProperty property) override;
    void controlChanged(const rt::WindowState& window, const rt::Control& control,
                        rt::ControlProperty property) override;
    void windowClosed(const rt::WindowState& window) override;
    void showDialog(std::shared_ptr<rt::DialogCall> call) override;
    void clipboardChanged(const std::string& text) override;
    void waitCursor(bool wait) override;
    bool print(const pages::PrintRequest& request) override;
    rt::ScreenSize screenSize() const override;
    rt::FontMetrics fontMetrics(const rt::Font& windowFont) const override;

    // On the GUI thread: closes every dialog (each answers its default) and window; later reports are
    // ignored and later dialogs take their default answer at once.
    void shutdown();

    // True when every report made so far has been applied on the GUI thread.
    bool caughtUp() const { return *pending_ == 0; }

    // On the GUI thread: the top-level widget of an open window, and a window's tray icon.
    QWidget* window(rt::WindowId id) const;
    QSystemTrayIcon* trayIcon(rt::WindowId id) const;

private:
    bool post(std::function<void(Renderer&)> work);

    void keepScreenSize(); // on the GUI thread

    mutable std::mutex mutex_;
    // Width and height, kept by the GUI thread (which may outlive this object while it takes the renderer
    // down) and read by any thread.
    std::shared_ptr<std::atomic<std::uint64_t>> screen_ = std::make_shared<std::atomic<std::uint64_t>>(0);
    QPointer<Renderer> renderer_;
    std::shared_ptr<std::atomic<int>> pending_ = std::make_shared<std::atomic<int>>(0);
};

} // namespace qtview
