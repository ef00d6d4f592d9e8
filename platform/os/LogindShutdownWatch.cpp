// logind announces a shutdown or restart of the machine with PrepareForShutdown(true) on the system bus; only
// a signal sent by logind itself counts, so another program on the bus cannot close the program down.
#include "platform/core/ProgramLog.h"
#include "platform/os/CloseDownSignals.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <systemd/sd-bus.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <mutex>
#include <thread>

namespace os {
namespace {

class LogindShutdownWatch final : public CloseDownSignals {
public:
    // An empty address means the system bus. Without the eventfd the thread could not be told to
    // stop, so none is started and nothing is watched.
    explicit LogindShutdownWatch(std::string busAddress) : busAddress_(std::move(busAddress)) {
        stopFd_ = ::eventfd(0, EFD_CLOEXEC);
        if (stopFd_ >= 0)
            watcher_ = std::thread([this] { serve(); });
    }

    // The count written makes the eventfd readable, which wakes poll. The thread must be joined
    // before stopFd_ is closed and the members it uses are destroyed.
    ~LogindShutdownWatch() override {
        if (watcher_.joinable()) {
            const std::uint64_t one = 1;
            [[maybe_unused]] const auto written = ::write(stopFd_, &one, sizeof one);
            watcher_.join();
        }
        if (stopFd_ >= 0)
            ::close(stopFd_);
    }

    // A shutdown announced before this call is logged but calls nothing, and is not repeated
    // later.
    void watch(std::function<void()> closeDown) override {
        std::lock_guard lock(mutex_);
        closeDown_ = std::move(closeDown);
    }

private:
    // Every sd-bus call is made on this thread: a bus connection belongs to one thread.
    void serve() {
        sd_bus* bus = connect();
        sd_bus_slot* slot = nullptr;
        // The match lasts as long as `slot` is held, hence its release only after loop returns.
        if (bus && sd_bus_match_signal(bus, &slot, "org.freedesktop.login1", "/org/freedesktop/login1",
                                       "org.freedesktop.login1.Manager", "PrepareForShutdown",
                                       &LogindShutdownWatch::onPrepareForShutdown, this) >= 0)
            loop(bus);
        else
            core::writeLog("The machine's shutdown cannot be watched: no system bus or no logind");
        sd_bus_slot_unref(slot);
        sd_bus_flush_close_unref(bus);
    }

    sd_bus* connect() const {
        sd_bus* bus = nullptr;
        if (busAddress_.empty())
            return sd_bus_open_system(&bus) >= 0 ? bus : nullptr;
        if (sd_bus_new(&bus) < 0)
            return nullptr;
        // A connection built by hand must be marked as a bus client before it starts, so that it
        // greets the bus daemon and gets a name; sd_bus_open_system does this itself.
        if (sd_bus_set_address(bus, busAddress_.c_str()) < 0 || sd_bus_set_bus_client(bus, 1) < 0 ||
            sd_bus_start(bus) < 0) {
            sd_bus_unref(bus);
            return nullptr;
        }
        return bus;
    }

    void loop(sd_bus* bus) {
        while (true) {
            // A positive result means there may be more to do, so poll is reached only at 0:
            // messages already read into the library would not make the descriptor readable again.
            const int processed = sd_bus_process(bus, nullptr);
            if (processed < 0)
                return;
            if (processed > 0)
                continue;
            // Built afresh each round, as the events sd-bus waits for can change. The zeroed
            // revents also matter after EINTR, when the loop must go on.
            std::array<pollfd, 2> watched{
                {{sd_bus_get_fd(bus), static_cast<short>(sd_bus_get_events(bus)), 0}, {stopFd_, POLLIN, 0}}};
            if (::poll(watched.data(), watched.size(), -1) < 0 && errno != EINTR)
                return;
            if (watched[1].revents != 0)
                return;
        }
    }

    // Called from within sd_bus_process, so on the watcher thread. PrepareForShutdown(false) reads
    // as 0 and is passed over.
    static int onPrepareForShutdown(sd_bus_message* message, void* self, sd_bus_error*) {
        int starting = 0;
        if (sd_bus_message_read(message, "b", &starting) < 0 || !starting)
            return 0;
        core::writeLog("The machine is shutting down");
        auto* watch = static_cast<LogindShutdownWatch*>(self);
        // Held during the callback, so closeDown must not call watch on this object.
        std::lock_guard lock(watch->mutex_);
        if (watch->closeDown_)
            watch->closeDown_();
        return 0;
    }

    std::string busAddress_;
    int stopFd_ = -1;
    std::thread watcher_;
    std::mutex mutex_;
    std::function<void()> closeDown_;
};

} // namespace

std::unique_ptr<CloseDownSignals> makeLogindShutdownWatch(std::string busAddress) {
    return std::make_unique<LogindShutdownWatch>(std::move(busAddress));
}

} // namespace os
