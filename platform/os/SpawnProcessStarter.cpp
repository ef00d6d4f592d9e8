#include "platform/os/ProcessStarter.h"

#include <cstring>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace os {
namespace {

constexpr int kFirstDescriptorNotHandedOn = 3;

class SpawnActions {
public:
    SpawnActions() { posix_spawn_file_actions_init(&actions_); }
    ~SpawnActions() { posix_spawn_file_actions_destroy(&actions_); }
    SpawnActions(const SpawnActions&) = delete;
    SpawnActions& operator=(const SpawnActions&) = delete;
    posix_spawn_file_actions_t* get() { return &actions_; }

private:
    posix_spawn_file_actions_t actions_;
};

class SpawnAttributes {
public:
    SpawnAttributes() { posix_spawnattr_init(&attributes_); }
    ~SpawnAttributes() { posix_spawnattr_destroy(&attributes_); }
    SpawnAttributes(const SpawnAttributes&) = delete;
    SpawnAttributes& operator=(const SpawnAttributes&) = delete;
    posix_spawnattr_t* get() { return &attributes_; }

private:
    posix_spawnattr_t attributes_;
};

std::string failure(const std::string& what, int error) {
    return what + ": " + std::strerror(error);
}

class SpawnProcessStarter final : public ProcessStarter {
public:
    StartResult start(const ProcessRequest& request) override {
        if (request.argv.empty() || request.argv.front().empty())
            return {false, "no program named"};
        SpawnActions actions;
        if (!request.workingFolder.empty())
            if (int e = posix_spawn_file_actions_addchdir_np(actions.get(), request.workingFolder.c_str());
                e != 0)
                return {false, failure("cannot use the working folder " + request.workingFolder.string(), e)};
        if (int e = posix_spawn_file_actions_addclosefrom_np(actions.get(), kFirstDescriptorNotHandedOn);
            e != 0)
            return {false, failure("cannot close inherited descriptors", e)};

        // The caller's thread may block signals (the renderer's threads do); the program gets a clean slate
        // and its own session, so it outlives us and a terminal's Ctrl+C aimed at us never reaches it.
        SpawnAttributes attributes;
        sigset_t none;
        sigset_t all;
        sigemptyset(&none);
        sigfillset(&all);
        posix_spawnattr_setsigmask(attributes.get(), &none);
        posix_spawnattr_setsigdefault(attributes.get(), &all);
        posix_spawnattr_setflags(attributes.get(),
                                 POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSID);

        std::vector<char*> argv;
        for (const std::string& argument : request.argv)
            argv.push_back(const_cast<char*>(argument.c_str()));
        argv.push_back(nullptr);

        pid_t pid = 0;
        if (int e = posix_spawnp(&pid, argv.front(), actions.get(), attributes.get(), argv.data(), environ);
            e != 0) {
            // A working folder that cannot be entered fails the start with the same codes as the program.
            std::error_code error;
            if (!request.workingFolder.empty() &&
                !std::filesystem::is_directory(request.workingFolder, error))
                return {false,
                        failure("cannot enter the working folder " + request.workingFolder.string(), e)};
            return {false, failure("cannot start " + request.argv.front(), e)};
        }
        std::thread([pid] { waitpid(pid, nullptr, 0); }).detach();
        return {true, {}};
    }
};

} // namespace

std::unique_ptr<ProcessStarter> makeSpawnProcessStarter() {
    return std::make_unique<SpawnProcessStarter>();
}

} // namespace os
