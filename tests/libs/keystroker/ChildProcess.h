// A program the test started, ended by its own pid when the test is done.
#pragma once

#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

namespace keystroker_test {

class ChildProcess {
public:
    // What chatty servers print can be sent nowhere.
    enum class Output { Shown, Silenced };

    // Runs argv[0] (found on PATH) with DISPLAY set to display when one is given. Fails the test when it
    // cannot start. outputFd, when set, becomes the child's descriptor childFd.
    ChildProcess(const std::vector<std::string>& argv, const std::optional<std::string>& display,
                 int outputFd = -1, int childFd = 1, Output output = Output::Shown);
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    pid_t pid() const { return pid_; }

private:
    pid_t pid_ = -1;
};

// The lines a child writes to a pipe, read with a time limit.
class LineReader {
public:
    LineReader();
    ~LineReader();
    LineReader(const LineReader&) = delete;
    LineReader& operator=(const LineReader&) = delete;

    int writeEnd() const { return fds_[1]; }
    // Call once the child has started, so an early exit shows as end of input.
    void closeWriteEnd();
    // nullopt when no whole line came within ten seconds.
    std::optional<std::string> nextLine();

private:
    int fds_[2];
    std::string buffered_;
};

} // namespace keystroker_test
