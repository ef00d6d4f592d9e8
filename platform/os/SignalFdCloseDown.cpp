/*
 * Turns SIGTERM, SIGHUP and SIGINT into calls of one function on an ordinary thread, free of the
 * limits of a signal handler. The constructor blocks the signals so that they wait in a signalfd,
 * and a watcher thread reads them one by one. An eventfd wakes that thread when the object is
 * destroyed; a mutex guards the function, which watch may set while the thread runs.
 */
#include "platform/core/ProgramLog.h"
#include "platform/os/CloseDownSignals.h"

#include <poll.h>
#include <signal.h>
#include <sys/eventfd.h>
#include <sys/signalfd.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <mutex>
#include <thread>

namespace os {
namespace {

class SignalFdCloseDown final : public CloseDownSignals {
public:
    SignalFdCloseDown() {
        sigemptyset(&signals_);
        for (const int signal : {SIGTERM, SIGHUP, SIGINT})
            sigaddset(&signals_, signal);
        // Blocked before the watcher starts, so that it inherits the mask. Threads already running
        // keep their own and could still take a signal the usual way, so this object has to be
        // made before them.
        pthread_sigmask(SIG_BLOCK, &signals_, &previousMask_);
        signalFd_ = ::signalfd(-1, &signals_, SFD_CLOEXEC);
        stopFd_ = ::eventfd(0, EFD_CLOEXEC);
        if (signalFd_ < 0 || stopFd_ < 0) {
            core::writeLog("Close-down signals cannot be watched: " + std::string(std::strerror(errno)));
            return;
        }
        watcher_ = std::thread([this] { serve(); });
    }

    ~SignalFdCloseDown() override {
        if (watcher_.joinable()) {
            const std::uint64_t one = 1;
            [[maybe_unused]] const auto written = ::write(stopFd_, &one, sizeof one);
            watcher_.join();
        }
        for (const int fd : {signalFd_, stopFd_})
            if (fd >= 0)
                ::close(fd);
        // Sets only the calling thread's mask, so destruction belongs on the thread that
        // constructed the object.
        pthread_sigmask(SIG_SETMASK, &previousMask_, nullptr);
    }

    void watch(std::function<void()> closeDown) override {
        std::lock_guard lock(mutex_);
        closeDown_ = std::move(closeDown);
    }

private:
    void serve() {
        std::array<pollfd, 2> watched{{{signalFd_, POLLIN, 0}, {stopFd_, POLLIN, 0}}};
        while (true) {
            if (::poll(watched.data(), watched.size(), -1) < 0) {
                if (errno == EINTR)
                    continue;
                return;
            }
            // Must come before the read: with only a stop to report, reading signalFd_ would block
            // and the destructor's join would not return.
            if (watched[1].revents != 0)
                return;
            signalfd_siginfo info{};
            if (::read(signalFd_, &info, sizeof info) != sizeof info)
                continue;
            core::writeLog("Asked to close down by signal " + std::to_string(info.ssi_signo));
            // Held during the callback, so closeDown must not call watch on this object.
            std::lock_guard lock(mutex_);
            if (closeDown_)
                closeDown_();
        }
    }

    sigset_t signals_{};
    sigset_t previousMask_{};
    int signalFd_ = -1;
    int stopFd_ = -1;
    std::thread watcher_;
    std::mutex mutex_;
    std::function<void()> closeDown_;
};

} // namespace

std::unique_ptr<CloseDownSignals> makeCloseDownSignals() {
    return std::make_unique<SignalFdCloseDown>();
}

} // namespace os
