#include "platform/runtime/WaitCursor.h"

#include "platform/runtime/View.h"

#include <mutex>

namespace rt {
namespace {

std::mutex mutex;
int shown = 0;

// Told under the lock, so a View never sees the cursor go before it came.
void tell(bool wait) {
    if (const auto view = attachedView())
        view->waitCursor(wait);
}

} // namespace

WaitCursor::WaitCursor() {
    const std::lock_guard lock(mutex);
    if (shown++ == 0)
        tell(true);
}

WaitCursor::~WaitCursor() {
    const std::lock_guard lock(mutex);
    if (--shown == 0)
        tell(false);
}

} // namespace rt
