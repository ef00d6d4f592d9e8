// Starting another program: an argument list (never a shell string) in a working folder of its own, so this
// process's current folder, which every thread shares, never changes. The program runs on by itself; nothing
// waits for it or reads its result.
#pragma once

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace os {

// How the new program's window is asked to appear. Linux offers no way to tell an arbitrary program how to
// show its first window, so the real starter records the wish and honours none of it; programs of our own
// (the utility program) have no window at all.
enum class ShowMode {
    Hidden = 0,
    Normal = 1,
    Minimised = 2,
    Maximised = 3,
    MinimisedNoActivate = 7,
    NoActivate = 8,
};

struct ProcessRequest {
    // argv[0] is the program: a name without "/" is looked for on PATH, a path is taken as it is (a relative
    // one from the working folder).
    std::vector<std::string> argv;
    std::filesystem::path workingFolder; // must exist; empty: this process's current folder
    ShowMode show = ShowMode::Normal;
    friend bool operator==(const ProcessRequest&, const ProcessRequest&) = default;
};

struct StartResult {
    bool started = false;
    std::string reason; // why it did not start, in words a log reader understands
};

class ProcessStarter {
public:
    virtual ~ProcessStarter() = default;
    virtual StartResult start(const ProcessRequest& request) = 0;
    // Starts the program and gives it up to `patience` to end: one that ends within it with a failure status
    // (or by a signal) fails the start; one still running then, or ended with status 0, has started. For a
    // program that only hands work on and says whether it could. By default: start.
    virtual StartResult startAwaitingVerdict(const ProcessRequest& request, std::chrono::milliseconds) {
        return start(request);
    }
};

// posix_spawn with the working folder as a spawn attribute, no descriptors but the standard three handed on,
// default signal handling, a session of its own; the child is reaped when it ends.
std::unique_ptr<ProcessStarter> makeSpawnProcessStarter();

} // namespace os
