#include "app/ProgramBody.h"

#include "platform/core/IniFile.h"
#include "platform/core/ProgramLog.h"
#include "platform/runtime/Dialogs.h"
#include "platform/runtime/Threads.h"
#include "platform/store/DataFolder.h"
#include "settings/Globals.h"
#include "ui/common/StandardWindowHelpers.h"

#include <algorithm>
#include <chrono>
#include <string>

namespace app {
namespace {

constexpr auto kCloseDownWait = std::chrono::seconds(5);

// The calendar kit's keys CAL1 to CAL10 are emptied at every start; its file lies in the data folder. A file
// that cannot take the first key takes none: its write is logged once, not ten times.
void resetCalendarKitSettings() {
    const core::IniFile calendar(store::dataFolder() / "GCAL.INI");
    for (int i = 1; i <= 10; ++i)
        if (!calendar.write("Options", "CAL" + std::to_string(i), ""))
            return;
}

} // namespace

// One deadline for all: the threads close down side by side, so the wait never adds up thread by thread.
void closeDownOtherThreads() {
    const rt::ThreadNumber self = rt::currentThread();
    for (const rt::ThreadNumber thread : rt::runningThreads())
        if (thread != self)
            rt::post(rt::event::CloseDown, 0, thread);
    const auto deadline = std::chrono::steady_clock::now() + kCloseDownWait;
    for (const rt::ThreadNumber thread : rt::runningThreads()) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(std::max(
            deadline - std::chrono::steady_clock::now(), std::chrono::steady_clock::duration::zero()));
        if (thread != self && !rt::waitForEnd(thread, left))
            core::writeLog("Thread " + std::to_string(thread) + " did not close down");
    }
}

void ProgramBody(os::SingleInstance& instance, const MainServices& services) {
    if (!instance.claim()) {
        rt::message(kAlreadyRunning, "Dalmo Zozod Vanta", rt::Icon::None, rt::Button::Ok, rt::Button::Ok);
        // Asked to end while the message waited: it was not the user's OK, so the running copy stays put.
        if (!rt::closingDown())
            instance.raiseRunningCopy();
        return;
    }
    // A later copy's request comes forward as if the tray icon had been activated.
    instance.onRaiseAsked([] { rt::post(rt::event::TrayActivated, 0, lockGlobals()->MainThread); });
    resetCalendarKitSettings();
    InstallWindowHelpers();
    Main(services);
    instance.onRaiseAsked({});
    closeDownOtherThreads();
}

} // namespace app
