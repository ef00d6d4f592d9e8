/*
 * Runs the installed soffice as a child process to convert one file, and reports a failed
 * conversion to the running test. convertWithLibreOffice works out the output's name, takes a lock
 * shared by all processes on the machine, and starts the program through run, a second time if no
 * output appeared. The lock is held until the function returns.
 */
#include "tests/support/LibreOffice.h"

#include "tests/support/ProgramOnPath.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <vector>

namespace testing_support {
namespace {

// Held for the whole conversion; the kernel lets go of it when the test program ends, however it ends.
class MachineWideLock {
public:
    MachineWideLock() {
        const std::filesystem::path file = std::filesystem::temp_directory_path() / "belltide-tests-libreoffice.lock";
        // O_CLOEXEC matters for the lock: a forked child shares it through the inherited
        // descriptor, and a LibreOffice process that outlived the test would otherwise keep it
        // held.
        fd_ = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
        if (fd_ >= 0)
            ::flock(fd_, LOCK_EX);
    }
    ~MachineWideLock() {
        if (fd_ >= 0)
            ::close(fd_);
    }
    // A copy would close the same descriptor a second time.
    MachineWideLock(const MachineWideLock&) = delete;
    MachineWideLock& operator=(const MachineWideLock&) = delete;

private:
    int fd_ = -1;
};

// The exit status of the program, its output thrown away; -1 when it could not be run.
int run(const std::vector<std::string>& argv) {
    const pid_t child = ::fork();
    if (child < 0)
        return -1;
    if (child == 0) {
        const int null = ::open("/dev/null", O_WRONLY);
        ::dup2(null, STDOUT_FILENO);
        std::vector<char*> args;
        for (const std::string& argument : argv)
            args.push_back(const_cast<char*>(argument.c_str()));
        // execv finds the end of the arguments by this null pointer.
        args.push_back(nullptr);
        ::execv(args[0], args.data());
        ::_exit(127);
    }
    int status = 0;
    // A signal can interrupt the wait while the child still runs; only other errors give up.
    while (::waitpid(child, &status, 0) < 0)
        if (errno != EINTR)
            return -1;
    // A child killed by a signal gives 128 plus its number, so signal 11 reads as 139. 127 comes
    // from the child when execv failed.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

} // namespace

std::filesystem::path libreOffice() {
    return programOnPath("soffice");
}

std::filesystem::path convertWithLibreOffice(const std::filesystem::path& input, const std::string& format) {
    const std::filesystem::path folder = input.parent_path();
    // The filter's options follow its extension after a colon ("csv:Text - txt - csv (StarCalc):44,...").
    const std::filesystem::path output =
        folder / input.filename().replace_extension(format.substr(0, format.find(':')));
    const std::vector<std::string> argv{libreOffice().string(),
                                        "-env:UserInstallation=file://" + (folder / "profile").string(),
                                        "--headless",
                                        "--convert-to",
                                        format,
                                        "--outdir",
                                        folder.string(),
                                        input.string()};
    // Taken before the first attempt and kept over the second, so no other conversion slips in
    // between.
    const MachineWideLock lock;
    int status = -1;
    // The written file decides whether to try again, not the exit status; the status checked below
    // is that of the last attempt.
    for (int attempt = 0; attempt < 2; ++attempt) {
        status = run(argv);
        if (std::filesystem::exists(output))
            break;
    }
    EXPECT_EQ(status, 0) << "LibreOffice could not convert " << input << " to " << format;
    EXPECT_TRUE(std::filesystem::exists(output)) << output << " was not written";
    return std::filesystem::exists(output) ? output : std::filesystem::path{};
}

} // namespace testing_support
