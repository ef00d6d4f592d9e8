/*
 * Starts a program with its output and error joined in one pipe, reads that pipe to its end and
 * then collects the exit status. Reading comes before waiting, because a child that fills the pipe
 * blocks until it is read. Failures up to the start return early with the reason in the output and
 * ran left false.
 */
#include "platform/os/FinishedProgram.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>

extern char** environ;

namespace os {
namespace {

constexpr int kFirstDescriptorNotHandedOn = 3;

class Pipe {
public:
    // Close-on-exec keeps both ends out of programs that other threads start meanwhile; the copies
    // made by dup2 for the child do not carry the flag.
    Pipe() { ok_ = ::pipe2(ends_, O_CLOEXEC) == 0; }
    ~Pipe() {
        closeWriteEnd();
        if (ok_)
            ::close(ends_[0]);
    }
    Pipe(const Pipe&) = delete;
    Pipe& operator=(const Pipe&) = delete;
    bool ok() const { return ok_; }
    int readEnd() const { return ends_[0]; }
    int writeEnd() const { return ends_[1]; }
    void closeWriteEnd() {
        // Storing -1 makes a second call harmless, which the destructor relies on after runToEnd
        // has closed this end.
        if (ok_ && ends_[1] >= 0)
            ::close(std::exchange(ends_[1], -1));
    }

private:
    int ends_[2] = {-1, -1};
    bool ok_ = false;
};

} // namespace

FinishedProgram runToEnd(const std::vector<std::string>& argv) {
    FinishedProgram finished;
    if (argv.empty() || argv.front().empty() || argv.front().front() != '/') {
        finished.output = "the program is not named by its full path";
        return finished;
    }
    Pipe output;
    if (!output.ok()) {
        finished.output = std::string("cannot make a pipe: ") + std::strerror(errno);
        return finished;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, output.writeEnd(), 1);
    posix_spawn_file_actions_adddup2(&actions, output.writeEnd(), 2);
    // File actions run in the order added, so this must follow the dup2 steps: it closes the
    // pipe's own descriptors in the child, leaving 0, 1 and 2.
    posix_spawn_file_actions_addclosefrom_np(&actions, kFirstDescriptorNotHandedOn);
    std::vector<char*> arguments;
    // These pointers borrow the strings of argv; the list must end with a null pointer.
    for (const std::string& argument : argv)
        arguments.push_back(const_cast<char*>(argument.c_str()));
    arguments.push_back(nullptr);
    pid_t pid = 0;
    const int error = posix_spawn(&pid, arguments.front(), &actions, nullptr, arguments.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // While this process holds a write end, read would never report the end of the output.
    output.closeWriteEnd();
    if (error != 0) {
        finished.output = "cannot start " + argv.front() + ": " + std::strerror(error);
        return finished;
    }
    char buffer[4096];
    for (;;) {
        const ssize_t got = ::read(output.readEnd(), buffer, sizeof buffer);
        // An interrupted read is tried again; any other error ends the reading and keeps what has
        // arrived.
        if (got > 0)
            finished.output.append(buffer, static_cast<std::size_t>(got));
        else if (got == 0 || errno != EINTR)
            break;
    }
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    finished.ran = true;
    // A program that exits with 3 gives 3, one ended by a signal gives -1.
    finished.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return finished;
}

} // namespace os
