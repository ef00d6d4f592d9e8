/*
 * Starts other programs with posix_spawn and reports whether they started. Both ways of starting
 * share one routine that yields either a pid or a ready-made failure. One returns as soon as the
 * child exists; the other watches it for a limited time and turns an early bad end into a failure.
 * Each child must be waited for exactly once, so a child that is not seen to end is handed to a
 * detached thread that waits for it.
 */
#include "platform/os/ProcessStarter.h"

#include <chrono>
#include <cstring>
#include <optional>
#include <string>
#include <variant>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace os {
namespace {

// Descriptors 0, 1 and 2 (standard input, output and error) stay open in the child; those from 3
// up are closed.
constexpr int kFirstDescriptorNotHandedOn = 3;

// A spawn attribute or file-action object, destroyed with its scope.
template <class Object, int (*Init)(Object*), int (*Destroy)(Object*)> class SpawnObject {
public:
    SpawnObject() { Init(&object_); }
    ~SpawnObject() { Destroy(&object_); }
    // A copy would make two destructors destroy the same underlying object.
    SpawnObject(const SpawnObject&) = delete;
    SpawnObject& operator=(const SpawnObject&) = delete;
    Object* get() { return &object_; }

private:
    Object object_;
};

using SpawnActions =
    SpawnObject<posix_spawn_file_actions_t, posix_spawn_file_actions_init, posix_spawn_file_actions_destroy>;
using SpawnAttributes = SpawnObject<posix_spawnattr_t, posix_spawnattr_init, posix_spawnattr_destroy>;

// The posix_spawn family returns its error code instead of setting errno, so the code is passed
// in.
std::string failure(const std::string& what, int error) {
    return what + ": " + std::strerror(error);
}

// The exit status of a child that ends within the patience; nothing while it still runs.
std::optional<int> statusWithin(pid_t pid, std::chrono::milliseconds patience) {
    // The child is polled every 10 ms, so the wait can run slightly over: with a patience of 25 ms
    // the looks come at about 0, 10, 20 and 30 ms. Even a patience of zero gets one look.
    constexpr auto kLookAgain = std::chrono::milliseconds(10);
    const auto until = std::chrono::steady_clock::now() + patience;
    for (;;) {
        int status = 0;
        const pid_t ended = waitpid(pid, &status, WNOHANG);
        // This is the raw wait status, to be read with WIFEXITED and its relatives. Returning it
        // also means the child has been reaped, and its pid must not be waited for again.
        if (ended == pid)
            return status;
        if (ended < 0 || std::chrono::steady_clock::now() >= until)
            return std::nullopt;
        std::this_thread::sleep_for(kLookAgain);
    }
}

std::string describeFailedEnd(const std::string& program, int status) {
    // WEXITSTATUS has a meaning only for a child that exited by itself, so an end by signal is
    // sorted out first.
    if (WIFSIGNALED(status))
        return program + " was ended by signal " + std::to_string(WTERMSIG(status));
    return program + " failed with status " + std::to_string(WEXITSTATUS(status));
}

class SpawnProcessStarter final : public ProcessStarter {
public:
    StartResult start(const ProcessRequest& request) override {
        const auto spawned = spawn(request);
        if (const auto* failed = std::get_if<StartResult>(&spawned))
            return *failed;
        reapLater(std::get<pid_t>(spawned));
        return {true, {}};
    }

    StartResult startAwaitingVerdict(const ProcessRequest& request,
                                     std::chrono::milliseconds patience) override {
        const auto spawned = spawn(request);
        if (const auto* failed = std::get_if<StartResult>(&spawned))
            return *failed;
        const pid_t pid = std::get<pid_t>(spawned);
        const std::optional<int> status = statusWithin(pid, patience);
        // Still running when the patience ends counts as a good start. Only this branch calls
        // reapLater(), because in the others statusWithin() has already reaped the child and the
        // system may reuse its pid.
        if (!status) {
            reapLater(pid);
            return {true, {}};
        }
        if (WIFEXITED(*status) && WEXITSTATUS(*status) == 0)
            return {true, {}};
        return {false, describeFailedEnd(request.argv.front(), *status)};
    }

private:
    static void reapLater(pid_t pid) {
        // Without a wait an ended child would stay behind as a zombie. The blocking wait gets its
        // own thread, which holds only a copy of the pid and so does not depend on this object's
        // lifetime.
        std::thread([pid] { waitpid(pid, nullptr, 0); }).detach();
    }

    // The child's pid, or why it did not start.
    static std::variant<pid_t, StartResult> spawn(const ProcessRequest& request) {
        if (request.argv.empty() || request.argv.front().empty())
            return StartResult{false, "no program named"};
        SpawnActions actions;
        // The folder is changed in the child only; this process keeps its own.
        if (!request.workingFolder.empty())
            if (int e = posix_spawn_file_actions_addchdir_np(actions.get(), request.workingFolder.c_str());
                e != 0)
                return StartResult{
                    false, failure("cannot use the working folder " + request.workingFolder.string(), e)};
        if (int e = posix_spawn_file_actions_addclosefrom_np(actions.get(), kFirstDescriptorNotHandedOn);
            e != 0)
            return StartResult{false, failure("cannot close inherited descriptors", e)};

        // The caller's thread may block signals (the renderer's threads do); the program gets a clean slate
        // and its own session, so it outlives us and a terminal's Ctrl+C aimed at us never reaches it.
        SpawnAttributes attributes;
        sigset_t none;
        sigset_t all;
        sigemptyset(&none);
        sigfillset(&all);
        posix_spawnattr_setsigmask(attributes.get(), &none);
        posix_spawnattr_setsigdefault(attributes.get(), &all);
        // The mask, the default signals and the new session take effect only through these flags;
        // without them the sets stored above would be ignored.
        posix_spawnattr_setflags(attributes.get(),
                                 POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSID);

        std::vector<char*> argv;
        // The pointers borrow the request's strings, which outlive the call. posix_spawnp takes
        // non-const pointers but does not write through them.
        for (const std::string& argument : request.argv)
            argv.push_back(const_cast<char*>(argument.c_str()));
        // The argument list has no count; the null pointer marks its end.
        argv.push_back(nullptr);

        pid_t pid = 0;
        if (int e = posix_spawnp(&pid, argv.front(), actions.get(), attributes.get(), argv.data(), environ);
            e != 0) {
            // A working folder that cannot be entered fails the start with the same codes as the program.
            std::error_code error;
            // A missing folder and a missing program can both give ENOENT, for example, so the
            // folder is looked at afterwards to name the right culprit. The error_code overload
            // keeps this check from throwing.
            if (!request.workingFolder.empty() &&
                !std::filesystem::is_directory(request.workingFolder, error))
                return StartResult{
                    false, failure("cannot enter the working folder " + request.workingFolder.string(), e)};
            return StartResult{false, failure("cannot start " + request.argv.front(), e)};
        }
        return pid;
    }
};

} // namespace

std::unique_ptr<ProcessStarter> makeSpawnProcessStarter() {
    return std::make_unique<SpawnProcessStarter>();
}

} // namespace os
