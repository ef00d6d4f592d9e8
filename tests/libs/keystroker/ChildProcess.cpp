/*
 * Starts helper programs for tests and reads what they print. The constructor builds the child's
 * arguments and environment, then spawns it, and the destructor stops it with SIGTERM and falls
 * back to SIGKILL. A LineReader owns a pipe whose write end is handed to a child as outputFd; the
 * test then closes its own copy and takes whole lines from the read end. Both the wait for a line
 * and the wait after SIGTERM are bounded, so a stuck child cannot hang the test there.
 */
#include "tests/libs/keystroker/ChildProcess.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace keystroker_test {

namespace {

constexpr std::chrono::seconds kLineWait{10};
constexpr std::chrono::seconds kExitWait{5};

// Leaves out the inherited DISPLAY before adding the given one, so the child never sees two. With
// nullopt the child gets no DISPLAY at all, not the test's own.
std::vector<std::string> environmentWith(const std::optional<std::string>& display) {
    std::vector<std::string> entries;
    for (char** e = environ; *e; ++e)
        if (std::string_view(*e).substr(0, 8) != "DISPLAY=")
            entries.emplace_back(*e);
    if (display)
        entries.push_back("DISPLAY=" + *display);
    return entries;
}

// The pointers lead into the strings of texts, so texts must outlive the list and stay unchanged
// while it is used. The closing null marks the end of the list for posix_spawnp.
std::vector<char*> pointers(std::vector<std::string>& texts) {
    std::vector<char*> list;
    for (std::string& t : texts)
        list.push_back(t.data());
    list.push_back(nullptr);
    return list;
}

bool reaped(pid_t pid) {
    const auto deadline = std::chrono::steady_clock::now() + kExitWait;
    while (std::chrono::steady_clock::now() < deadline) {
        // WNOHANG returns at once while the child still runs, so the loop can keep to its
        // deadline.
        if (waitpid(pid, nullptr, WNOHANG) == pid)
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

} // namespace

ChildProcess::ChildProcess(const std::vector<std::string>& argv, const std::optional<std::string>& display,
                           int outputFd, int childFd, Output output) {
    std::vector<std::string> arguments = argv;
    std::vector<std::string> environment = environmentWith(display);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (output == Output::Silenced) {
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    }
    // Comes after the /dev/null opens, so with childFd 1 the pipe wins over silenced output. The
    // duplicate does not inherit close-on-exec, so it survives into the child while the pipe's
    // original descriptors close there.
    if (outputFd >= 0)
        posix_spawn_file_actions_adddup2(&actions, outputFd, childFd);
    const int failed = posix_spawnp(&pid_, arguments.front().c_str(), &actions, nullptr,
                                    pointers(arguments).data(), pointers(environment).data());
    posix_spawn_file_actions_destroy(&actions);
    if (failed) {
        // Makes the destructor return early; kill with pid -1 would signal every process the user
        // may signal.
        pid_ = -1;
        ADD_FAILURE() << "cannot start " << arguments.front() << ": " << std::strerror(failed);
    }
}

ChildProcess::~ChildProcess() {
    if (pid_ <= 0)
        return;
    kill(pid_, SIGTERM);
    if (!reaped(pid_)) {
        kill(pid_, SIGKILL);
        // SIGKILL cannot be ignored, so this wait may block; it also keeps the child from staying
        // a zombie.
        waitpid(pid_, nullptr, 0);
    }
}

LineReader::LineReader() {
    if (pipe2(fds_, O_CLOEXEC) != 0)
        ADD_FAILURE() << "cannot make a pipe";
}

LineReader::~LineReader() {
    closeWriteEnd();
    close(fds_[0]);
}

void LineReader::closeWriteEnd() {
    if (fds_[1] >= 0)
        close(fds_[1]);
    fds_[1] = -1;
}

std::optional<std::string> LineReader::nextLine() {
    const auto deadline = std::chrono::steady_clock::now() + kLineWait;
    for (;;) {
        // One read can bring several lines. After "12\n34\n" the first call returns "12" and the
        // next finds "34" here without polling.
        if (const auto end = buffered_.find('\n'); end != std::string::npos) {
            std::string line = buffered_.substr(0, end);
            buffered_.erase(0, end + 1);
            return line;
        }
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        pollfd ready{fds_[0], POLLIN, 0};
        if (left.count() <= 0 || poll(&ready, 1, static_cast<int>(left.count())) <= 0)
            return std::nullopt;
        char chunk[256];
        const ssize_t got = read(fds_[0], chunk, sizeof chunk);
        if (got <= 0)
            return std::nullopt;
        buffered_.append(chunk, static_cast<std::size_t>(got));
    }
}

} // namespace keystroker_test
