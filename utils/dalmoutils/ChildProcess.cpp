/*
 * Finds programs on the PATH and runs them to their end. The caller of runProgram is blocked until
 * the child is gone, and gets its status as one number.
 */
#include "utils/dalmoutils/ChildProcess.h"

#include "utils/dalmoutils/JobError.h"
#include "utils/dalmoutils/Wildcard.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace dalmo {

bool programOnPath(const std::string& name) {
    const char* path = std::getenv("PATH");
    for (const std::string& folder : splitListBy(path != nullptr ? path : "", ':'))
        if (::access((folder + "/" + name).c_str(), X_OK) == 0)
            return true;
    return false;
}

// argv must hold at least the program's name. The pointers refer to its strings, which the call
// does not change.
int runProgram(const std::vector<std::string>& argv) {
    std::vector<char*> arguments;
    for (const std::string& argument : argv)
        arguments.push_back(const_cast<char*>(argument.c_str()));
    arguments.push_back(nullptr);

    pid_t child = 0;
    // The error comes back as the return value, not in errno.
    const int error = ::posix_spawnp(&child, arguments[0], nullptr, nullptr, arguments.data(), environ);
    if (error != 0)
        throw JobError("cannot start " + argv[0] + ": " + std::strerror(error));
    int status = 0;
    while (::waitpid(child, &status, 0) < 0)
        if (errno != EINTR)
            throw JobError("lost track of " + argv[0] + ": " + std::strerror(errno));
    // Without WUNTRACED, waitpid reports only ended children, so what did not exit was killed:
    // signal 15 gives 143.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

} // namespace dalmo
