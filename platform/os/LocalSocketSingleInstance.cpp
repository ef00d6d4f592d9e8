// The running copy is whoever holds an flock on the lock file: the kernel lets it go when the process ends,
// however it ends, so a crashed copy never blocks the next start.
#include "platform/core/ProgramLog.h"
#include "platform/os/SingleInstance.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <mutex>
#include <string_view>
#include <thread>

namespace os {
namespace {

// The whole protocol: raiseRunningCopy sends these six bytes and answer accepts nothing else.
constexpr std::string_view kRaiseRequest = "raise\n";

// Sole owner of a descriptor, closed on destruction. A negative value counts as empty, so the
// result of a failed open or socket call can be stored directly and tested afterwards.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd = -1) : fd_(fd) {}
    ~FileDescriptor() { reset(); }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int get() const { return fd_; }
    explicit operator bool() const { return fd_ >= 0; }
    int release() {
        const int fd = fd_;
        fd_ = -1;
        return fd;
    }
    void reset(int fd = -1) {
        if (fd_ >= 0)
            ::close(fd_);
        fd_ = fd;
    }

private:
    int fd_;
};

bool socketAddress(const std::filesystem::path& path, sockaddr_un& address) {
    std::memset(&address, 0, sizeof address);
    address.sun_family = AF_UNIX;
    const std::string text = path.string();
    // The path and its ending zero must both fit: with the 108 bytes Linux gives sun_path, 107
    // bytes pass and 108 are refused rather than cut short.
    if (text.size() >= sizeof address.sun_path) {
        core::writeLog("The single-instance socket path is too long: " + text);
        return false;
    }
    std::memcpy(address.sun_path, text.c_str(), text.size() + 1);
    return true;
}

class LocalSocketSingleInstance final : public SingleInstance {
public:
    LocalSocketSingleInstance(std::filesystem::path folder, const std::string& name)
        : folder_(std::move(folder)), lockPath_(folder_ / (name + ".lock")),
          socketPath_(folder_ / (name + ".socket")) {}

    // The thread uses the members, so it is woken through the pipe and joined before they go. The
    // socket file is removed while lock_ is still held, since members are destroyed after this
    // body; a later copy therefore cannot have put its own socket there yet.
    ~LocalSocketSingleInstance() override {
        if (listener_.joinable()) {
            const char stop = 1;
            [[maybe_unused]] const auto written = ::write(stopWrite_.get(), &stop, 1);
            listener_.join();
        }
        // Only an object that set up the socket removes it; one whose claim failed would otherwise
        // delete the running copy's.
        if (listening_)
            ::unlink(socketPath_.c_str());
    }

    bool claim() override {
        std::error_code error;
        std::filesystem::create_directories(folder_, error);
        // Never through a link: a lock file that leads elsewhere would create a file where the link chose.
        lock_.reset(::open(lockPath_.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600));
        if (!lock_) {
            // Without a lock file nothing can tell two copies apart; running beats refusing to start.
            core::writeLog("The single-instance lock " + lockPath_.string() +
                           " cannot be opened: " + std::strerror(errno));
            return true;
        }
        if (::flock(lock_.get(), LOCK_EX | LOCK_NB) != 0) {
            lock_.reset();
            return false;
        }
        // The lock alone decides the claim: if the socket cannot be set up, this copy still runs
        // but cannot be asked to raise its window.
        listen();
        return true;
    }

    // True means the request was sent whole, not that the window came up: no reply is read.
    bool raiseRunningCopy() override {
        sockaddr_un address;
        if (!socketAddress(socketPath_, address))
            return false;
        FileDescriptor peer(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
        if (!peer || ::connect(peer.get(), reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0)
            return false;
        // MSG_NOSIGNAL turns a peer that has already hung up into a failed send instead of a
        // SIGPIPE, which by default ends the process.
        return ::send(peer.get(), kRaiseRequest.data(), kRaiseRequest.size(), MSG_NOSIGNAL) ==
               static_cast<ssize_t>(kRaiseRequest.size());
    }

    void onRaiseAsked(std::function<void()> raise) override {
        std::lock_guard lock(mutex_);
        raise_ = std::move(raise);
    }

private:
    void listen() {
        sockaddr_un address;
        if (!socketAddress(socketPath_, address))
            return;
        // A socket left by a copy that ended without removing it; the lock says nobody listens on it.
        ::unlink(socketPath_.c_str());
        FileDescriptor server(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
        // bind creates the socket file with the mode this mask leaves, nothing for group and
        // others. The mask belongs to the whole process, so it is put back straight after.
        const mode_t previousMask = ::umask(0077);
        const bool bound =
            server && ::bind(server.get(), reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
        ::umask(previousMask);
        std::array<int, 2> stop{};
        if (!bound || ::listen(server.get(), 4) != 0 || ::pipe2(stop.data(), O_CLOEXEC) != 0) {
            core::writeLog("A second copy cannot reach this one: " + std::string(std::strerror(errno)));
            return;
        }
        listening_ = true;
        stopRead_.reset(stop[0]);
        stopWrite_.reset(stop[1]);
        server_.reset(server.release());
        // Started last, because serve reads the descriptors without a lock.
        listener_ = std::thread([this] { serve(); });
    }

    void serve() {
        std::array<pollfd, 2> watched{{{server_.get(), POLLIN, 0}, {stopRead_.get(), POLLIN, 0}}};
        while (true) {
            if (::poll(watched.data(), watched.size(), -1) < 0) {
                if (errno == EINTR)
                    continue;
                return;
            }
            // Looked at first, so that when both are ready a stop wins over another peer.
            if (watched[1].revents != 0)
                return;
            if (watched[0].revents & POLLIN)
                answer(FileDescriptor(::accept4(server_.get(), nullptr, nullptr, SOCK_CLOEXEC)));
        }
    }

    void answer(const FileDescriptor& peer) {
        if (!peer)
            return;
        // A peer that connects and says nothing must not hold up the next one.
        pollfd readable{peer.get(), POLLIN, 0};
        std::array<char, 16> request{};
        if (::poll(&readable, 1, 1000) <= 0)
            return;
        const ssize_t got = ::recv(peer.get(), request.data(), request.size(), 0);
        // One read must bring exactly the request: "raise" without its newline, or with more after
        // it, is ignored.
        if (got <= 0 || std::string_view(request.data(), static_cast<std::size_t>(got)) != kRaiseRequest)
            return;
        // The callback runs on the listener thread with mutex_ held: onRaiseAsked waits for it to
        // finish, and the callback must not call onRaiseAsked itself.
        std::lock_guard lock(mutex_);
        if (raise_)
            raise_();
    }

    // Must stay declared before the two paths, which the constructor builds from it.
    std::filesystem::path folder_;
    std::filesystem::path lockPath_;
    std::filesystem::path socketPath_;
    FileDescriptor lock_;
    FileDescriptor server_;
    FileDescriptor stopRead_;
    FileDescriptor stopWrite_;
    bool listening_ = false;
    std::thread listener_;
    std::mutex mutex_;
    std::function<void()> raise_;
};

} // namespace

std::unique_ptr<SingleInstance> makeSingleInstance(const std::filesystem::path& folder, std::string name) {
    return std::make_unique<LocalSocketSingleInstance>(folder, name);
}

} // namespace os
