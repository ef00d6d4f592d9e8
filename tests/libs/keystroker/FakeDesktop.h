// A desktop of made-up windows whose window manager does what it is told, or refuses to.
#pragma once

#include "libs/keystroker/Desktop.h"

#include <algorithm>

namespace keystroker_test {

using keystroker::WindowId;

// Tests fill this by position as {id, process, title}, so the order of the first three fields
// matters; the flags default to an ordinary visible window.
struct FakeWindow {
    WindowId id;
    pid_t process;
    std::string title;
    bool shell = false;
    bool owned = false;
    bool minimised = false;
};

// Answers queries straight from the public fields, which tests edit to set the scene. An id that
// is not in windows gives false, nullopt or an empty title.
class FakeDesktop final : public keystroker::Desktop {
public:
    std::vector<WindowId> topLevelWindows() override {
        std::vector<WindowId> ids;
        for (const FakeWindow& w : windows)
            ids.push_back(w.id);
        return ids;
    }
    WindowId activeWindow() override { return active; }
    bool exists(WindowId window) override { return find(window) != nullptr; }
    bool isMinimised(WindowId window) override { return find(window) && find(window)->minimised; }
    bool isShellWindow(WindowId window) override { return find(window) && find(window)->shell; }
    bool hasOwner(WindowId window) override { return find(window) && find(window)->owned; }
    std::optional<pid_t> ownerProcess(WindowId window) override {
        return find(window) ? std::optional(find(window)->process) : std::nullopt;
    }
    std::string title(WindowId window) override { return find(window) ? find(window)->title : ""; }
    bool activate(WindowId window) override {
        // Recorded before the refusal check, so a refused attempt is listed too. The id is not
        // looked up, so even an unknown window can become active.
        activations.push_back(window);
        if (refuseActivation)
            return false;
        active = window;
        return true;
    }

    // Leaves active as it was, even when it names the removed window.
    void remove(WindowId window) {
        std::erase_if(windows, [&](const FakeWindow& w) { return w.id == window; });
    }

    std::vector<FakeWindow> windows;
    WindowId active = 0;
    bool refuseActivation = false;
    std::vector<WindowId> activations;

private:
    // The pointer leads into windows and is good only until that vector changes. If an id occurs
    // twice, the first entry wins.
    FakeWindow* find(WindowId window) {
        const auto it =
            std::find_if(windows.begin(), windows.end(), [&](const FakeWindow& w) { return w.id == window; });
        return it == windows.end() ? nullptr : &*it;
    }
};

} // namespace keystroker_test
