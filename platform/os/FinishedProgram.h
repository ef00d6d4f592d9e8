// Running a helper program to its end and reading what it said, for the few commands whose answer the
// program shows (the service manager's). Arguments are a list, never a shell string.
#pragma once

#include <string>
#include <vector>

namespace os {

struct FinishedProgram {
    bool ran = false;    // false: it could not be started (`output` says why)
    int exitCode = -1;   // its exit status; -1 when a signal ended it
    std::string output;  // what it wrote to its standard output and error, in the order written
};

// argv[0] must be an absolute path. Its standard input is empty; waits until it ends.
FinishedProgram runToEnd(const std::vector<std::string>& argv);

} // namespace os
