// Every X call is made on the backend's own thread with its own connection, so no other thread's use of
// Xlib (the renderer's, the key sender's) can interleave with it; add and removeAll hand their work to
// that thread and wait for the outcome.
#include "platform/core/ProgramLog.h"
#include "platform/os/GlobalHotKeys.h"

#include <X11/Xlib.h>
#include <X11/keysym.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cctype>
#include <condition_variable>
#include <cstdlib>
#include <deque>
#include <future>
#include <mutex>
#include <string_view>
#include <thread>
#include <vector>

namespace os {
namespace {

// Caps Lock and Num Lock must not stop a hot key, so each is grabbed with every combination of the two.
constexpr unsigned kNumLock = Mod2Mask;
// A grab matches the modifier state exactly, so one hot key takes four grabs: with no lock, with
// either one and with both.
constexpr std::array<unsigned, 4> kLockVariants{0, LockMask, kNumLock, LockMask | kNumLock};
// The modifiers a hot key can ask for. Masking a key event with them drops the lock bits: Ctrl
// with Num Lock on arrives as 4 | 16 = 20 and becomes 4.
constexpr unsigned kModifiers = ShiftMask | ControlMask | Mod1Mask;

// Xlib has one error handler for the whole process and passes it no data of ours, so the trap's
// state is global. It is atomic because another thread's connection may run the handler meanwhile.
std::atomic<Display*> trappedDisplay{nullptr};
std::atomic<XErrorHandler> previousHandler{nullptr};
std::atomic<bool> grabRefused{false};

// Only errors on the connection being grabbed are swallowed and noted; those of other connections
// go on to the handler that was set before.
int trapGrabError(Display* display, XErrorEvent* error) {
    if (display == trappedDisplay.load()) {
        grabRefused = true;
        return 0;
    }
    const XErrorHandler previous = previousHandler.load();
    return previous ? previous(display, error) : 0;
}

// Codes 112 to 123 are F1 to F12: 116 gives XK_F1 + 4, which is XK_F5. The letter code 65 ('A')
// becomes 97 ('a'), and digits stay as they are.
KeySym keySymOf(int virtualKey) {
    if (virtualKey >= 112 && virtualKey <= 123)
        return XK_F1 + static_cast<KeySym>(virtualKey - 112);
    // Digits and letters: the key's own symbol is its unshifted character.
    return static_cast<KeySym>(std::tolower(virtualKey));
}

struct Grab {
    int number;
    KeyCode code;
    // Kept without the lock bits; they are added again for each variant when ungrabbing.
    unsigned modifiers;
};

// Callers queue a task and wait for its answer while the backend thread sleeps in poll() on two
// descriptors, the X connection and an eventfd that signals queued work. Key presses take the
// other direction: the thread matches them against its grabs and calls the callback itself.
// Without a display no thread is started, add() returns false and removeAll() does nothing.
class X11GlobalHotKeys final : public GlobalHotKeys {
public:
    explicit X11GlobalHotKeys(const std::string& display) {
        display_ = XOpenDisplay(display.empty() ? nullptr : display.c_str());
        wake_ = ::eventfd(0, EFD_CLOEXEC);
        if (!display_) {
            core::writeLog("Global hot keys are not available: no X display to grab them on");
            return;
        }
        const char* session = std::getenv("XDG_SESSION_TYPE");
        if (session && std::string_view(session) == "wayland")
            core::writeLog(
                "In a Wayland session the global hot keys work only while an X window has the keyboard");
        // Started last, because the thread uses the display and the eventfd at once.
        thread_ = std::thread([this] { serve(); });
    }

    ~X11GlobalHotKeys() override {
        if (thread_.joinable()) {
            // Stopping is a task like any other, which both wakes the thread from poll() and keeps
            // `stopping_` private to it. The display and the eventfd are closed only after the
            // join, when nothing uses them any more.
            run([this] {
                stopping_ = true;
                return true;
            });
            thread_.join();
        }
        if (display_)
            XCloseDisplay(display_);
        if (wake_ >= 0)
            ::close(wake_);
    }

    bool add(const HotKey& key) override {
        return display_ && run([this, key] { return grab(key); });
    }

    void removeAll() override {
        if (display_)
            run([this] {
                ungrabAll();
                return true;
            });
    }

    void onPressed(std::function<void(int)> pressed) override {
        // report() holds the same mutex during the callback, so once this returns the old callback
        // is no longer running. The callback must therefore not call onPressed(), nor add() or
        // removeAll(), which would wait for the very thread it runs on.
        std::lock_guard lock(pressedMutex_);
        pressed_ = std::move(pressed);
    }

private:
    bool run(std::function<bool()> work) {
        std::packaged_task<bool()> task(std::move(work));
        std::future<bool> done = task.get_future();
        {
            std::lock_guard lock(queueMutex_);
            // Queued before the eventfd is written, so the woken thread is sure to find the task.
            queue_.push_back(std::move(task));
        }
        const std::uint64_t one = 1;
        [[maybe_unused]] const auto written = ::write(wake_, &one, sizeof one);
        return done.get();
    }

    void serve() {
        std::array<pollfd, 2> watched{{{ConnectionNumber(display_), POLLIN, 0}, {wake_, POLLIN, 0}}};
        while (!stopping_) {
            // Comes before poll() because Xlib may already have moved events from the socket into
            // its own queue, for example during an XSync in grab(); poll() would not wake for
            // those.
            takeKeyPresses();
            if (::poll(watched.data(), watched.size(), -1) < 0 && errno != EINTR)
                break;
            if (watched[1].revents & POLLIN) {
                std::uint64_t count = 0;
                // Reading resets the counter to zero, so poll() can sleep again; several wake-ups
                // merge into one. The queue is emptied after the read, so a task added later
                // raises the counter anew.
                [[maybe_unused]] const auto got = ::read(wake_, &count, sizeof count);
                runQueued();
            }
        }
        ungrabAll();
        runQueued(); // answers any caller still waiting
    }

    void runQueued() {
        std::deque<std::packaged_task<bool()>> work;
        {
            std::lock_guard lock(queueMutex_);
            // The tasks are moved out under the lock and run without it, so other threads can
            // queue work while a slow one runs.
            work.swap(queue_);
        }
        for (auto& task : work)
            task();
    }

    void takeKeyPresses() {
        // XPending reports what can be had without waiting, so XNextEvent does not block here.
        while (XPending(display_) > 0) {
            XEvent event;
            XNextEvent(display_, &event);
            if (event.type != KeyPress)
                continue;
            const unsigned modifiers = event.xkey.state & kModifiers;
            for (const Grab& grab : grabs_)
                if (grab.code == event.xkey.keycode && grab.modifiers == modifiers)
                    report(grab.number);
        }
    }

    void report(int number) {
        std::lock_guard lock(pressedMutex_);
        if (pressed_)
            pressed_(number);
    }

    bool grab(const HotKey& key) {
        // Zero means that no key of the current keyboard layout gives this symbol, so there is
        // nothing to grab.
        const KeyCode code = XKeysymToKeycode(display_, keySymOf(key.virtualKey));
        if (code == 0)
            return false;
        const unsigned modifiers =
            (key.alt ? Mod1Mask : 0u) | (key.ctrl ? ControlMask : 0u) | (key.shift ? ShiftMask : 0u);
        // The server lets one client grab a combination again; a hot key of ours already holds it.
        if (std::any_of(grabs_.begin(), grabs_.end(),
                        [&](const Grab& held) { return held.code == code && held.modifiers == modifiers; }))
            return false;
        const Window root = DefaultRootWindow(display_);
        // Lets errors of earlier requests arrive while the old handler is still in place, so they
        // are not mistaken for a refused grab.
        XSync(display_, False);
        trappedDisplay = display_;
        grabRefused = false;
        previousHandler = XSetErrorHandler(trapGrabError);
        for (const unsigned locks : kLockVariants)
            XGrabKey(display_, code, modifiers | locks, root, False, GrabModeAsync, GrabModeAsync);
        // Grab requests are only sent, not answered, so a refusal shows up once the server has
        // handled them all. The trap must stay set until then.
        XSync(display_, False);
        XSetErrorHandler(previousHandler.load());
        trappedDisplay = nullptr;
        // One refused variant out of the four is enough: a hot key that worked only with Num Lock
        // off would be worse than none.
        if (grabRefused) {
            // Another program holds the combination: the variants we did get are given back.
            for (const unsigned locks : kLockVariants)
                XUngrabKey(display_, code, modifiers | locks, root);
            XSync(display_, False);
            return false;
        }
        grabs_.push_back({key.number, code, modifiers});
        return true;
    }

    void ungrabAll() {
        const Window root = DefaultRootWindow(display_);
        for (const Grab& grab : grabs_)
            for (const unsigned locks : kLockVariants)
                XUngrabKey(display_, grab.code, grab.modifiers | locks, root);
        // Forgetting the grabs lets the same combinations be added again, since grab() turns down
        // those still listed.
        grabs_.clear();
        XSync(display_, False);
    }

    Display* display_ = nullptr;
    // An eventfd used as a doorbell: its count says only that work is waiting, while the work
    // itself is in `queue_`.
    int wake_ = -1;
    std::thread thread_;
    bool stopping_ = false;   // the backend's thread only
    std::vector<Grab> grabs_; // the backend's thread only
    std::mutex queueMutex_;
    std::deque<std::packaged_task<bool()>> queue_;
    std::mutex pressedMutex_;
    std::function<void(int)> pressed_;
};

} // namespace

std::unique_ptr<GlobalHotKeys> makeX11GlobalHotKeys(const std::string& display) {
    return std::make_unique<X11GlobalHotKeys>(display);
}

} // namespace os
