/*
 * Runs the benched program as a child process by fork and exec, and ends it with SIGTERM. The
 * constructor returns in the parent without waiting for the program to be ready; in the child it
 * ends in exec or _exit. pid_ is positive while a child is still to be waited for, and stop sets
 * it back to -1 so that the destructor does not signal it again.
 */
#include "bench/main/ServiceProgram.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

namespace bench_main {

std::string benchedProgram() {
    // A variable set to nothing counts as unset.
    const char* other = std::getenv("BELLTIDE_BENCH_PROGRAM");
    return other && *other ? other : BELLTIDE_PROGRAM;
}

ServiceProgram::ServiceProgram(const std::filesystem::path& dataFolder, const std::filesystem::path& runtime,
                               const std::filesystem::path& output) {
    pid_ = ::fork();
    // Also taken when fork fails: pid_ is then -1 and stop returns false.
    if (pid_ != 0)
        return;
    if (::chdir(dataFolder.c_str()) != 0)
        ::_exit(127);
    ::setenv("SYSTEMD_EXEC_PID", std::to_string(::getpid()).c_str(), 1);
    ::setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    ::unsetenv("DISPLAY");
    ::unsetenv("WAYLAND_DISPLAY");
    const int quiet = ::open("/dev/null", O_WRONLY);
    ::dup2(quiet, STDERR_FILENO);
    const int out = output.empty() ? quiet : ::open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ::dup2(out < 0 ? quiet : out, STDOUT_FILENO);
    const std::string program = benchedProgram();
    ::execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
    ::_exit(127);
}

ServiceProgram::~ServiceProgram() {
    if (pid_ > 0)
        (void)stop();
}

bool ServiceProgram::stop() {
    if (pid_ <= 0)
        return false;
    ::kill(pid_, SIGTERM);
    int status = 0;
    ::waitpid(pid_, &status, 0);
    pid_ = -1;
    // A program killed by the signal itself, or one that could not be started (127), gives false.
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

} // namespace bench_main
