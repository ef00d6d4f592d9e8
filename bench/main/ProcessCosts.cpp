/*
 * Turns the kernel's text files under /proc into numbers for one process. Two threadCosts maps
 * taken at different moments go into costsBetween, which subtracts them thread by thread, while
 * statusKilobytes and cpuTicks each answer with a single number. Nothing is kept between calls, so
 * the caller holds on to the earlier reading.
 */
#include "bench/main/ProcessCosts.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <vector>

namespace bench_main {
namespace {

// A file that cannot be opened gives an empty string, which the callers below take as a process or
// thread that has gone.
std::string readWhole(const std::filesystem::path& file) {
    std::ifstream in(file);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Takes the first match anywhere in the text; stoll skips the blanks after the colon and stops at
// a unit such as kB.
long long statusNumber(const std::string& status, const std::string& field) {
    const std::size_t at = status.find(field + ":");
    return at == std::string::npos ? 0 : std::stoll(status.substr(at + field.size() + 1));
}

} // namespace

long statusKilobytes(pid_t pid, const std::string& field) {
    return static_cast<long>(statusNumber(readWhole("/proc/" + std::to_string(pid) + "/status"), field));
}

long cpuTicks(pid_t pid) {
    const std::string text = readWhole("/proc/" + std::to_string(pid) + "/stat");
    // The name in parentheses may itself hold spaces or a ')', so fields are counted from the last
    // one.
    const std::size_t nameEnd = text.rfind(')');
    if (nameEnd == std::string::npos)
        return 0;
    std::istringstream fields(text.substr(nameEnd + 2));
    std::string skip;
    // Skips fields 3 to 13, which leaves the stream at 14 and 15, the user and system time.
    for (int field = 3; field < 14; ++field)
        fields >> skip;
    long user = 0;
    long system = 0;
    fields >> user >> system;
    return user + system;
}

std::map<pid_t, ThreadCosts> threadCosts(pid_t pid) {
    std::map<pid_t, ThreadCosts> threads;
    // With an error code the iterator starts out empty instead of throwing when the process has
    // gone.
    std::error_code ignored;
    for (const auto& task :
         std::filesystem::directory_iterator("/proc/" + std::to_string(pid) + "/task", ignored)) {
        const std::string status = readWhole(task.path() / "status");
        if (status.empty())
            continue; // ended meanwhile
        ThreadCosts& costs = threads[static_cast<pid_t>(std::stol(task.path().filename().string()))];
        // The first line is "Name:", a tab and the name: for "worker" the line break is at 12, so
        // 12 - 6 = 6 characters are taken.
        costs.name = status.substr(6, status.find('\n') - 6);
        // This text also ends the nonvoluntary field's name; the right number is found because the
        // kernel writes the voluntary line first.
        costs.waits = statusNumber(status, "voluntary_ctxt_switches");
        costs.preemptions = statusNumber(status, "nonvoluntary_ctxt_switches");
        // The first number of schedstat: nanoseconds on the CPU, finer than the clock ticks of stat.
        std::istringstream(readWhole(task.path() / "schedstat")) >> costs.cpuNanoseconds;
    }
    return threads;
}

CostsBetween costsBetween(const std::map<pid_t, ThreadCosts>& before,
                          const std::map<pid_t, ThreadCosts>& after) {
    CostsBetween costs;
    std::vector<std::pair<long long, std::string>> woken;
    // Goes by the later reading, so a thread found only in the earlier one adds nothing.
    for (const auto& [thread, now] : after) {
        const auto earlier = before.find(thread);
        const ThreadCosts then = earlier == before.end() ? ThreadCosts{} : earlier->second;
        const long long wakeUps = now.waits - then.waits;
        costs.wakeUps += static_cast<double>(wakeUps);
        costs.preemptions += static_cast<double>(now.preemptions - then.preemptions);
        costs.cpuMilliseconds += static_cast<double>(now.cpuNanoseconds - then.cpuNanoseconds) / 1e6;
        if (wakeUps > 0)
            woken.emplace_back(wakeUps, now.name);
    }
    // Sorting through reverse iterators puts the largest count first.
    std::sort(woken.rbegin(), woken.rend());
    for (const auto& [wakeUps, name] : woken)
        costs.busiest += (costs.busiest.empty() ? "" : " ") + name + ":" + std::to_string(wakeUps);
    return costs;
}

} // namespace bench_main
