// The real program in a process of its own, started as the service manager starts it (no display, so no Qt
// windows), in a data folder; ended again by its own pid.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string>

namespace bench_main {

// The program measured: this build's, or another build's named by BELLTIDE_BENCH_PROGRAM (to compare).
std::string benchedProgram();

class ServiceProgram {
public:
    // `runtime`: a folder of its own for the single-instance lock; `output`: where its standard output goes
    // (what the programs its alarms start print), nowhere when empty. Its errors go nowhere.
    ServiceProgram(const std::filesystem::path& dataFolder, const std::filesystem::path& runtime,
                   const std::filesystem::path& output = {});
    ~ServiceProgram();
    ServiceProgram(const ServiceProgram&) = delete;
    ServiceProgram& operator=(const ServiceProgram&) = delete;

    pid_t pid() const { return pid_; }
    // Asks it to close down as a service stop does and waits; true when it ended cleanly.
    bool stop();

private:
    pid_t pid_ = -1;
};

} // namespace bench_main
