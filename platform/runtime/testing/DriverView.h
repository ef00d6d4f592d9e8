// The View behind the test driver: a copy of every window's state, the dialogs asked, the clipboard.
#pragma once

#include "platform/runtime/View.h"

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace rt {

// How a window was to be shown after a change of its flags or its minimised mark.
struct WindowShowing {
    bool hidden = false;
    bool minimised = false;
    bool operator==(const WindowShowing&) const = default;
};

class DriverView final : public View {
public:
    explicit DriverView(std::chrono::milliseconds timeout) : timeout_(timeout) {}

    void windowOpened(const WindowState& window) override;
    void windowChanged(const WindowState& window, WindowProperty property) override;
    void controlChanged(const WindowState& window, const Control& control, ControlProperty property) override;
    void windowClosed(const WindowState& window) override;
    void showDialog(std::shared_ptr<DialogCall> call) override;
    void clipboardChanged(const std::string& text) override;
    void waitCursor(bool wait) override;
    ScreenSize screenSize() const override;
    FontMetrics fontMetrics(const Font& windowFont) const override;
    void unknownControl(const WindowState& window, std::string_view useName) override;

    std::chrono::milliseconds timeout() const { return timeout_; }

    // Reads a window's copy under the lock; false when the driver never saw that window.
    bool read(WindowId id, const std::function<void(const WindowState&, bool open)>& reader) const;
    // Every way the window was to be shown, oldest first: a desktop acts on each in turn, a window manager
    // minimising a window shown minimised even when it is hidden right after.
    std::vector<WindowShowing> showings(WindowId id) const;
    // The newest open window that matches; waits for one up to the timeout (0 = none came).
    WindowId waitForOpen(const std::function<bool(const WindowState&)>& match);
    WindowId newestOpen(const std::function<bool(const WindowState&)>& match) const;
    bool waitForClose(WindowId id); // false when still open after the timeout
    std::vector<WindowId> openIds() const;

    std::shared_ptr<DialogCall> takeDialog(); // waits; nullptr after the timeout
    void queueAnswer(DialogAnswer answer);
    std::vector<DialogRequest> dialogs() const;
    std::vector<std::string> clipboardHistory() const;
    std::vector<bool> waitCursorHistory() const;
    void answerPendingWithDefaults();

    // Fails the test with the message.
    static void fail(const std::string& message);
    // Waits until every runtime thread is idle; fails the test after the timeout.
    bool settle() const;

private:
    struct Mirror {
        WindowState state;
        bool open = true;
        std::uint64_t order = 0;
        std::vector<WindowShowing> showings;
    };
    WindowId newestOpenLocked(const std::function<bool(const WindowState&)>& match) const;

    const std::chrono::milliseconds timeout_;
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::map<WindowId, Mirror> windows_;
    std::uint64_t openings_ = 0;
    std::deque<std::shared_ptr<DialogCall>> pending_;
    std::deque<DialogAnswer> queuedAnswers_;
    std::vector<DialogRequest> asked_;
    std::vector<std::string> clipboard_;
    std::vector<bool> waitCursor_;
};

} // namespace rt
