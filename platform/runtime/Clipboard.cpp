/*
 * Keeps one text for all threads behind a mutex; the program's changes are also reported to the
 * View, the desktop's are only stored.
 */
#include "platform/runtime/Clipboard.h"

#include "platform/runtime/View.h"

#include <mutex>

namespace rt {
namespace {

// Never destroyed: runtime threads may still use it during exit.
struct Clipboard {
    std::mutex mutex;
    std::string text;
};
Clipboard& clipboard() {
    static Clipboard& instance = *new Clipboard;
    return instance;
}

} // namespace

std::string clipboardText() {
    auto& c = clipboard();
    std::lock_guard lock(c.mutex);
    return c.text;
}

void setClipboardText(std::string text) {
    {
        auto& c = clipboard();
        std::lock_guard lock(c.mutex);
        c.text = text;
    }
    // Runs after the lock is released, so a View that reads the clipboard here does not lock the
    // mutex twice.
    if (const auto view = attachedView()) {
        view->clipboardChanged(text);
    }
}

void takeClipboardFromDesktop(std::string text) {
    auto& c = clipboard();
    std::lock_guard lock(c.mutex);
    c.text = std::move(text);
}

} // namespace rt
