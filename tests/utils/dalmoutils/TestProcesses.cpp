/*
 * Starts the programs the tests need and collects what they did. runToEnd is the base: it spawns a
 * command, waits for it and returns its status and both outputs. pythonLines, runDalmoutils and
 * the certificate maker build their command lines on it, and the small-disk run puts a shell
 * script in front of runDalmoutils. LocalServer is the exception, keeping its child running until
 * the object is destroyed.
 */
#include "tests/utils/dalmoutils/TestProcesses.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <iterator>
#include <poll.h>
#include <random>
#include <spawn.h>
#include <sstream>
#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace dalmo_test {
namespace {

// The limit for each wait on the pipe, not for the whole start.
constexpr int kServerStartMilliseconds = 30000;

// A changed name replaces the inherited entry, since two entries of one name would leave it open
// which one the child reads. An empty value is kept as "NAME=", which is set but empty and not
// removed.
std::vector<std::string> environmentWith(const Environment& changes) {
    std::vector<std::string> entries;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        const std::string text(*entry);
        if (!changes.contains(text.substr(0, text.find('='))))
            entries.push_back(text);
    }
    for (const auto& [name, value] : changes)
        entries.push_back(name + "=" + value);
    return entries;
}

// The pointers lead into the strings themselves and end with the null that exec expects. The
// strings must outlive the call that uses them and stay unchanged until then.
std::vector<char*> pointers(std::vector<std::string>& texts) {
    std::vector<char*> out;
    for (std::string& text : texts)
        out.push_back(text.data());
    out.push_back(nullptr);
    return out;
}

int waitFor(pid_t pid) {
    int status = 0;
    // A signal arriving in the test process can interrupt the wait, which is then simply taken up
    // again.
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    // A child ended by SIGTERM, signal 15, gives 143, as a shell would report it.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

void writeFake(const std::filesystem::path& fakes, const std::string& name) {
    const std::filesystem::path script = fakes / name;
    // The script finds its own folder through $0, so the argument file lands beside it. Each run
    // overwrites the file, which therefore shows the latest call only.
    writeFile(script, "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"$(dirname \"$0\")/" + name +
                          ".args\"\n");
    // writeFile leaves the script without the execute permission it needs.
    std::filesystem::permissions(script, std::filesystem::perms::owner_all);
}

} // namespace

// A file that cannot be opened reads as empty, so a test looking for text in it fails at its own
// check.
std::string fileContent(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string randomBytes(std::size_t size, unsigned seed) {
    // The standard fixes the sequence of this generator, so a seed gives the same bytes
    // everywhere.
    std::mt19937 generator(seed);
    std::string bytes(size, '\0');
    for (char& byte : bytes)
        byte = static_cast<char>(generator());
    return bytes;
}

void writeFile(const std::filesystem::path& file, const std::string& content) {
    std::filesystem::create_directories(file.parent_path());
    {
        // The inner block closes the stream, so the content is written out before the mode is set
        // and the caller goes on.
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out << content;
    }
    // Private whatever the umask, as the alarm program writes its jobs: the utility refuses a job others may write.
    std::filesystem::permissions(file, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
}

// Both outputs go to files and not to pipes, so a child that writes a great deal cannot block
// while this process only waits for it.
Finished runToEnd(const std::vector<std::string>& argv, const Environment& changes) {
    // mkstemp puts the real name in place of the X characters, so these must be writable arrays.
    char outName[] = "/tmp/dalmo-test-out-XXXXXX";
    char errName[] = "/tmp/dalmo-test-err-XXXXXX";
    const int out = ::mkstemp(outName);
    const int err = ::mkstemp(errName);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out, STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, err, STDERR_FILENO);
    std::vector<std::string> arguments = argv;
    std::vector<std::string> environment = environmentWith(changes);
    pid_t pid = -1;
    // The pointer vectors are temporaries that live until the end of this whole statement, which
    // covers the call. It returns its error number instead of setting errno.
    const int started =
        ::posix_spawnp(&pid, arguments[0].c_str(), &actions, nullptr, pointers(arguments).data(),
                       pointers(environment).data());
    posix_spawn_file_actions_destroy(&actions);
    Finished finished;
    if (started == 0)
        finished.status = waitFor(pid);
    ::close(out);
    ::close(err);
    finished.output = fileContent(outName);
    finished.errors = fileContent(errName);
    ::unlink(outName);
    ::unlink(errName);
    // The status stays -1 here, which no ended child can give.
    if (started != 0)
        finished.errors = "cannot start " + argv[0] + ": " + std::strerror(started);
    return finished;
}

std::vector<std::string> pythonLines(const std::string& script, const std::vector<std::string>& arguments) {
    std::vector<std::string> argv{DALMO_TEST_PYTHON, std::string(DALMO_TEST_SCRIPTS) + "/" + script};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    const Finished finished = runToEnd(argv);
    // Records a failure without stopping, so the caller still gets whatever lines were printed and
    // must cope with none.
    EXPECT_EQ(finished.status, 0) << script << ": " << finished.errors;
    std::vector<std::string> lines;
    std::istringstream in(finished.output);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

LocalServer::LocalServer(const std::string& script, const std::vector<std::string>& arguments) {
    int pipeEnds[2];
    // Close-on-exec keeps both pipe ends out of the child; the copy made as its standard output
    // does not inherit that flag.
    if (::pipe2(pipeEnds, O_CLOEXEC) != 0)
        throw std::runtime_error("no pipe");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    std::vector<std::string> argv{DALMO_TEST_PYTHON, std::string(DALMO_TEST_SCRIPTS) + "/" + script};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    const int started = ::posix_spawn(&pid_, argv[0].c_str(), &actions, nullptr, pointers(argv).data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipeEnds[1]);
    if (started != 0) {
        ::close(pipeEnds[0]);
        pid_ = -1;
        throw std::runtime_error("cannot start " + script);
    }
    std::string line;
    pollfd ready{pipeEnds[0], POLLIN, 0};
    // A read may bring only part of the line, so the pieces are gathered up to the line break. The
    // parent has closed its own writing end, so a script that dies early gives end of file here
    // and not a full wait.
    while (line.find('\n') == std::string::npos && ::poll(&ready, 1, kServerStartMilliseconds) > 0) {
        char buffer[64];
        const ssize_t n = ::read(pipeEnds[0], buffer, sizeof buffer);
        if (n <= 0)
            break;
        line.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(pipeEnds[0]);
    port_ = std::atoi(line.c_str());
    // atoi gives 0 for no text and for text that is no number, so a timeout, an early end and a
    // wrong first line all arrive here.
    if (port_ <= 0) {
        // The destructor does not run for an object whose constructor throws, so the child has to
        // be ended here.
        stop();
        throw std::runtime_error(script + " did not start");
    }
}

LocalServer::~LocalServer() {
    stop();
}

void LocalServer::stop() {
    // Passing -1 to kill would signal every process the user may signal, so the guard matters.
    // Resetting the pid afterwards makes a second call do nothing, and the wait leaves no zombie.
    if (pid_ > 0) {
        ::kill(pid_, SIGTERM);
        waitFor(pid_);
        pid_ = -1;
    }
}

Finished runDalmoutils(const std::filesystem::path& jobFile, const std::filesystem::path& fakes,
                       Environment changes, const std::vector<std::string>& wrapper) {
    std::filesystem::create_directories(fakes);
    writeFake(fakes, "notify-send");
    writeFake(fakes, "xdg-email");
    // try_emplace keeps whatever the test set itself. The fakes come first in PATH and hide the
    // real programs, while the system folders stay for the shell tools the fakes call.
    changes.try_emplace("PATH", fakes.string() + ":/usr/bin:/bin");
    changes.try_emplace("DISPLAY", ":dalmo-test");
    changes.try_emplace("SDL_AUDIODRIVER", "dummy");
    std::vector<std::string> argv = wrapper;
    argv.push_back(DALMO_TEST_PROGRAM);
    argv.push_back(jobFile.string());
    return runToEnd(argv, changes);
}

namespace {

// Mounts a tmpfs of 64 KiB on the folder given first and checks that it takes no more than that before it runs
// the rest; exits 98 when the disk is not full where the program writes.
constexpr const char* kOnSmallDisk =
    "folder=\"$1\"; listing=\"$2\"; shift 2; "
    "mount -t tmpfs -o size=64k tmpfs \"$folder\" || exit 97; "
    "if head -c 100000 /dev/zero > \"$folder/.probe\" 2>/dev/null; then rm -f \"$folder/.probe\"; exit 98; fi; "
    "rm -f \"$folder/.probe\"; "
    "\"$@\"; status=$?; ls -A \"$folder\" > \"$listing\"; umount \"$folder\"; exit $status";

} // namespace

SmallDiskRun runDalmoutilsOnSmallDisk(const std::filesystem::path& jobFile, const std::filesystem::path& folder,
                                      const std::filesystem::path& fakes) {
    // Kept outside the small disk, where it would find no room and would vanish when the disk is
    // unmounted.
    const std::filesystem::path listing = fakes.parent_path() / "small-disk-listing";
    std::vector<std::string> wrapper;
    // A trial run shows whether namespaces are allowed. If unshare is not installed its status is
    // -1, which leads to the same fallback. In the wrapper, the second "sh" fills $0, so that the
    // folder arrives as $1.
    if (runToEnd({"unshare", "-rm", "true"}).status == 0)
        wrapper = {"unshare", "-rm", "sh", "-c", kOnSmallDisk, "sh", folder.string(), listing.string()};
    else if (::geteuid() == 0)
        wrapper = {"sh", "-c", kOnSmallDisk, "sh", folder.string(), listing.string()};
    SmallDiskRun result;
    if (wrapper.empty()) {
        result.unavailable = "no full disk can be made here: user namespaces are refused and the test is not root";
        return result;
    }
    result.run = runDalmoutils(jobFile, fakes, {}, wrapper);
    // The script keeps 97 and 98 for its own failures; any other status is the program's.
    if (result.run.status == 97 || result.run.status == 98) {
        result.unavailable = result.run.status == 97 ? "a tmpfs cannot be mounted here: " + result.run.errors
                                                     : "the mounted tmpfs took more than its size";
        return result;
    }
    result.left = fileContent(listing);
    return result;
}

void makeThrowAwayCertificate(const std::filesystem::path& certificate, const std::filesystem::path& key) {
    const Finished made = runToEnd({"openssl", "req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "1",
                                    "-subj", "/CN=localhost", "-addext",
                                    "subjectAltName=DNS:localhost,IP:127.0.0.1", "-keyout", key.string(), "-out",
                                    certificate.string()});
    // A fatal check ends only this function, so the calling test goes on unless it looks for the
    // failure.
    ASSERT_EQ(made.status, 0) << made.errors;
}

} // namespace dalmo_test
