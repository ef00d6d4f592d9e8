// A program the desktop tests start, and end again by its own pid if it is still running when they are
// done with it. Nothing else is ever signalled.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace desktop_test {

struct ProgramCall {
    std::vector<std::string> arguments{};   // the program first; looked up on PATH when it has no slash
    std::vector<std::string> environment{}; // "NAME=value" set, or "NAME" removed, over this process's own
    std::filesystem::path folder{};         // the folder it runs in; this one when empty
    std::filesystem::path output{};         // where its standard output and errors go; nowhere when empty
};

// The environment a program gets: this process's own with `changes` applied.
std::vector<std::string> environmentWith(const std::vector<std::string>& changes);

class ChildProcess {
public:
    // `keepOpen` is a descriptor the program inherits under the same number.
    explicit ChildProcess(const ProgramCall& call, int keepOpen = -1);
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    bool started() const { return pid_ > 0; }
    pid_t pid() const { return pid_; }

    // Its exit status once it has ended (128 + the signal when a signal ended it); nothing while it
    // still runs after `patience`.
    std::optional<int> waitForExit(std::chrono::milliseconds patience);
    // Sends it the stop request a session sends at logout (SIGTERM), and returns at once.
    void askToEnd() const;
    // Asks it to end, then forces it when it does not; its exit status.
    int end();

private:
    pid_t pid_ = -1;
    std::optional<int> status_;
};

struct ToolResult {
    int status = -1;
    std::string output; // standard output
    std::string errors; // standard error
};

// Runs a short-lived tool to its end and collects what it prints.
ToolResult runTool(const std::vector<std::string>& arguments, const std::vector<std::string>& environment);

} // namespace desktop_test
