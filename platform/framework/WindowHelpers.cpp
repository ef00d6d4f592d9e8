/*
 * Keeps one process-wide maker behind a mutex; setting replaces it, and making calls a copy of it.
 */
#include "platform/framework/WindowHelpers.h"

#include <mutex>

namespace fw {
namespace {

std::mutex makerMutex;
WindowHelpersMaker& installedMaker() {
    static WindowHelpersMaker maker;
    return maker;
}

} // namespace

void setWindowHelpersMaker(WindowHelpersMaker maker) {
    const std::lock_guard lock(makerMutex);
    installedMaker() = std::move(maker);
}

std::unique_ptr<WindowHelpers> makeWindowHelpers() {
    WindowHelpersMaker maker;
    {
        // The lock covers only the copy, so a running maker may call setWindowHelpersMaker without
        // deadlock.
        const std::lock_guard lock(makerMutex);
        maker = installedMaker();
    }
    return maker ? maker() : nullptr;
}

} // namespace fw
