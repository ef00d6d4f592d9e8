/*
 * Decides which window is meant, by process, by title or by what the user worked in last, using
 * only the Desktop interface and the foreground history. TrackForegroundWindow feeds the history
 * that ChooseTargetWindow later reads, and 0 stands for no window throughout.
 */
#include "libs/keystroker/WindowRules.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace keystroker {

namespace {

constexpr std::size_t kTitleRead = 259;
constexpr std::size_t kCompared = 127;
constexpr WindowId kLastWorkedIn = 1;

std::string comparable(std::string_view text, std::size_t read) {
    // The smallest limit wins, so at most 127 bytes of a name or title are compared, and a match
    // further into a title is not found.
    std::string upper(text.substr(0, std::min({text.size(), read, kCompared})));
    // ASCII only, so UTF-8 titles keep their multi-byte characters intact.
    std::transform(upper.begin(), upper.end(), upper.begin(), [](unsigned char c) {
        return c < 0x80 ? static_cast<char>(std::toupper(c)) : static_cast<char>(c);
    });
    return upper;
}

bool belongsTo(Desktop& desktop, WindowId window, pid_t process) {
    const auto owner = desktop.ownerProcess(window);
    // A window whose process is unknown belongs to no one, so it is never taken for the caller's
    // own.
    return owner && *owner == process;
}

} // namespace

WindowId FindOwnTopWindow(Desktop& desktop, pid_t ownProcess) {
    for (WindowId window : desktop.topLevelWindows())
        if (belongsTo(desktop, window, ownProcess))
            return window;
    return 0;
}

WindowId FindWindowByTitle(Desktop& desktop, std::string_view name, pid_t ownProcess) {
    // An empty name would be found inside every title.
    if (name.empty())
        return 0;
    const std::string wanted = comparable(name, kCompared);
    for (WindowId window : desktop.topLevelWindows()) {
        if (belongsTo(desktop, window, ownProcess) || desktop.isShellWindow(window) ||
            desktop.hasOwner(window))
            continue;
        // The name may stand anywhere in the title, so "note" finds "My Notes"; with several
        // matches the oldest window wins.
        if (comparable(desktop.title(window), kTitleRead).find(wanted) != std::string::npos)
            return window;
    }
    return 0;
}

void TrackForegroundWindow(Desktop& desktop, ForegroundHistory& history) {
    const WindowId active = desktop.activeWindow();
    // Having no active window, or being on a panel or the desktop background, leaves the history
    // as it was, so the last real window is still remembered.
    if (active == 0 || active == history.last() || !desktop.exists(active) || desktop.isShellWindow(active))
        return;
    history.record(active);
}

WindowId ChooseTargetWindow(WindowId window, const ForegroundHistory& history, WindowId ownTopWindow) {
    if (window == 0)
        return 0;
    WindowId target = window;
    if (window == kLastWorkedIn) {
        target = history.last();
        // When the caller's own window was the last one used, the one before it is meant: with
        // last 50, previous 40 and own 50, the target is 40.
        if (target == ownTopWindow)
            target = history.previous();
    }
    // The caller's own window, even when named by its id, becomes 0 and so is not activated.
    return target == ownTopWindow ? 0 : target;
}

} // namespace keystroker
