// What a running process costs, read from /proc: its memory, its CPU time and how often its threads wake.
#pragma once

#include <sys/types.h>

#include <map>
#include <string>

namespace bench_main {

// A line of /proc/<pid>/status in kB ("VmRSS", "RssAnon", "RssFile"); 0 once the process has gone.
long statusKilobytes(pid_t pid, const std::string& field);

// The process's CPU time so far, in clock ticks.
long cpuTicks(pid_t pid);

// One thread's costs so far: how often it was switched out because it waited (each such switch is one
// wake-up) and because it was pushed off the CPU while it still had work (other load on the machine), and
// its time on the CPU in nanoseconds.
struct ThreadCosts {
    std::string name;
    long long waits = 0;
    long long preemptions = 0;
    long long cpuNanoseconds = 0;
};

// Every thread of the process by its id.
std::map<pid_t, ThreadCosts> threadCosts(pid_t pid);

// What the threads cost between two readings; a thread that started between them counts whole.
struct CostsBetween {
    double wakeUps = 0;     // voluntary switches: the program's own
    double preemptions = 0; // involuntary switches: the machine's load
    double cpuMilliseconds = 0;
    std::string busiest; // "name:wake-ups" of each thread that woke, most first
};
CostsBetween costsBetween(const std::map<pid_t, ThreadCosts>& before,
                          const std::map<pid_t, ThreadCosts>& after);

} // namespace bench_main
