#include "platform/runtime/Clipboard.h"

#include "platform/runtime/View.h"

#include <mutex>

namespace rt {
namespace {

std::mutex clipboardMutex;
std::string& clipboard() {
    static std::string text;
    return text;
}

} // namespace

std::string clipboardText() {
    std::lock_guard lock(clipboardMutex);
    return clipboard();
}

void setClipboardText(std::string text) {
    {
        std::lock_guard lock(clipboardMutex);
        clipboard() = text;
    }
    if (const auto view = attachedView()) {
        view->clipboardChanged(text);
    }
}

void takeClipboardFromDesktop(std::string text) {
    std::lock_guard lock(clipboardMutex);
    clipboard() = std::move(text);
}

} // namespace rt
