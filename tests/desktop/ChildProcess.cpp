/*
 * Starts programs with posix_spawnp, either as a ChildProcess that runs alongside the test or
 * through runTool, which blocks until the tool's output is collected. Both prepare their own
 * redirections and hand them to spawn, which adds the working folder, arguments and environment. A
 * ChildProcess keeps the pid and, once the child is reaped, its status; waiting, asking and ending
 * consult that stored status so that a pid already given back to the system is not signalled or
 * waited for again.
 */
#include "tests/desktop/ChildProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <thread>

extern char** environ;

namespace desktop_test {
namespace {

constexpr std::chrono::milliseconds kPoll{20};
constexpr std::chrono::milliseconds kPoliteEnd{5000};

// The pointers lead into the given strings, which must stay alive and unchanged while the list is
// used; the closing null marks its end for exec.
std::vector<char*> pointers(std::vector<std::string>& texts) {
    std::vector<char*> list;
    list.reserve(texts.size() + 1);
    for (auto& text : texts) {
        list.push_back(text.data());
    }
    list.push_back(nullptr);
    return list;
}

// An exit with 3 gives 3, and an end by SIGKILL (9) gives 137.
int statusOf(int waitStatus) {
    return WIFEXITED(waitStatus) ? WEXITSTATUS(waitStatus) : 128 + WTERMSIG(waitStatus);
}

// Spawns the call; -1 when it cannot be started.
pid_t spawn(const ProgramCall& call, posix_spawn_file_actions_t& actions) {
    // File actions run in the order added, so this folder change comes after the caller's
    // redirections and a relative output path is still resolved against this process's folder.
    if (!call.folder.empty()) {
        posix_spawn_file_actions_addchdir_np(&actions, call.folder.c_str());
    }
    std::vector<std::string> arguments = call.arguments;
    std::vector<std::string> environment = environmentWith(call.environment);
    auto argv = pointers(arguments);
    auto envp = pointers(environment);
    pid_t pid = -1;
    if (posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), envp.data()) != 0) {
        return -1;
    }
    return pid;
}

} // namespace

std::vector<std::string> environmentWith(const std::vector<std::string>& changes) {
    std::vector<std::string> environment;
    for (char** entry = environ; *entry; ++entry) {
        environment.emplace_back(*entry);
    }
    // Changes apply in order, so the last one for a name wins.
    for (const std::string& change : changes) {
        const std::string name = change.substr(0, change.find('='));
        // Comparing through the equals sign keeps a change to PATH from also removing an entry
        // such as PATHEXT=x.
        std::erase_if(environment, [&](const std::string& entry) {
            return entry.compare(0, name.size() + 1, name + "=") == 0;
        });
        if (change.find('=') != std::string::npos) {
            environment.push_back(change);
        }
    }
    return environment;
}

ChildProcess::ChildProcess(const ProgramCall& call, int keepOpen) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    const std::string output = call.output.empty() ? std::string("/dev/null") : call.output.string();
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, output.c_str(), O_WRONLY | O_CREAT | O_APPEND,
                                     0644);
    // Errors share the output's open file, so both streams append to one log in the order written.
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    if (keepOpen >= 0) {
        // Dup'ing a descriptor onto itself clears its close-on-exec flag in the child only.
        posix_spawn_file_actions_adddup2(&actions, keepOpen, keepOpen);
    }
    pid_ = spawn(call, actions);
    posix_spawn_file_actions_destroy(&actions);
}

ChildProcess::~ChildProcess() {
    end();
}

// Zero patience still checks once. The status is stored because a child can be reaped just once;
// later calls return the stored value.
std::optional<int> ChildProcess::waitForExit(std::chrono::milliseconds patience) {
    if (status_ || pid_ <= 0) {
        return status_;
    }
    const auto until = std::chrono::steady_clock::now() + patience;
    for (;;) {
        int waitStatus = 0;
        const pid_t done = waitpid(pid_, &waitStatus, WNOHANG);
        if (done == pid_) {
            status_ = statusOf(waitStatus);
            return status_;
        }
        // An interrupted call is tried again within the deadline; any other failure is recorded as
        // -1, which ends further waiting.
        if (done < 0 && errno != EINTR) {
            status_ = -1;
            return status_;
        }
        if (std::chrono::steady_clock::now() >= until) {
            return std::nullopt;
        }
        std::this_thread::sleep_for(kPoll);
    }
}

void ChildProcess::askToEnd() const {
    if (pid_ > 0 && !status_) {
        kill(pid_, SIGTERM);
    }
}

// May block for about ten seconds: five after SIGTERM and five after SIGKILL. Calling it again
// after the child is reaped just returns the stored status.
int ChildProcess::end() {
    if (pid_ <= 0) {
        return -1;
    }
    if (!waitForExit(std::chrono::milliseconds{0})) {
        askToEnd();
        if (!waitForExit(kPoliteEnd)) {
            kill(pid_, SIGKILL);
            waitForExit(kPoliteEnd);
        }
    }
    return status_.value_or(-1);
}

ToolResult runTool(const std::vector<std::string>& arguments, const std::vector<std::string>& environment) {
    int output[2];
    int errors[2];
    // Close-on-exec keeps the original pipe ends out of the started tool; the copies made by dup2
    // onto its standard streams stay open.
    if (pipe2(output, O_CLOEXEC) != 0) {
        return {};
    }
    if (pipe2(errors, O_CLOEXEC) != 0) {
        close(output[0]);
        close(output[1]);
        return {};
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, output[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, errors[1], STDERR_FILENO);
    const pid_t pid = spawn({.arguments = arguments, .environment = environment}, actions);
    posix_spawn_file_actions_destroy(&actions);
    // This process must drop its write ends, or the reads below would never see end of file. After
    // a failed spawn no writer is left, so both pipes end at once and the status stays -1.
    close(output[1]);
    close(errors[1]);
    ToolResult result;
    // Both pipes are read as they fill: a tool that writes much to one while the other waits would block.
    pollfd ends[2] = {{.fd = output[0], .events = POLLIN, .revents = 0},
                      {.fd = errors[0], .events = POLLIN, .revents = 0}};
    std::string* texts[2] = {&result.output, &result.errors};
    int open = 2;
    while (open > 0) {
        if (poll(ends, 2, -1) < 0) {
            if (errno == EINTR) {
                continue;
            }
            break;
        }
        for (int end = 0; end < 2; ++end) {
            // A finished pipe has its descriptor set to -1, which poll ignores. A hang-up also
            // sets revents, so the read that finds the end of file is reached.
            if (ends[end].fd < 0 || ends[end].revents == 0) {
                continue;
            }
            char buffer[65536];
            const ssize_t got = read(ends[end].fd, buffer, sizeof buffer);
            if (got > 0) {
                texts[end]->append(buffer, static_cast<std::size_t>(got));
            } else if (got == 0 || errno != EINTR) {
                close(ends[end].fd);
                ends[end].fd = -1;
                --open;
            }
        }
    }
    for (const pollfd& end : ends) {
        if (end.fd >= 0) {
            close(end.fd);
        }
    }
    if (pid > 0) {
        int waitStatus = 0;
        // Reaped after the pipes are drained, so a tool with much to print cannot stall on a full
        // pipe while this process waits for its exit.
        while (waitpid(pid, &waitStatus, 0) < 0 && errno == EINTR) {
        }
        result.status = statusOf(waitStatus);
    }
    return result;
}

} // namespace desktop_test
