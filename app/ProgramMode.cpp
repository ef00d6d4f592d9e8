#include "app/ProgramMode.h"

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <system_error>

namespace app {
namespace {

bool sameFolder(const std::filesystem::path& a, const std::filesystem::path& b) {
    std::error_code error;
    return !a.empty() && !b.empty() &&
           std::filesystem::weakly_canonical(a, error) == std::filesystem::weakly_canonical(b, error);
}

} // namespace

ProgramMode chooseMode(const StartFacts& facts) {
    const bool exeSwitch =
        std::find(facts.arguments.begin(), facts.arguments.end(), "/exe") != facts.arguments.end();
    if (exeSwitch || sameFolder(facts.currentFolder, facts.programFolder) || !facts.startedByServiceManager)
        return ProgramMode::Desktop;
    return ProgramMode::Service;
}

StartFacts startFacts(int argc, char** argv) {
    StartFacts facts;
    for (int i = 1; i < argc; ++i)
        facts.arguments.emplace_back(argv[i]);
    std::error_code error;
    facts.currentFolder = std::filesystem::current_path(error);
    facts.programFolder = std::filesystem::read_symlink("/proc/self/exe", error).parent_path();
    // systemd names the main process of a unit it starts; a shell of a terminal that runs as a unit passes
    // the variable on to the programs it starts, but not with their own process id.
    const char* startedPid = std::getenv("SYSTEMD_EXEC_PID");
    facts.startedByServiceManager = startedPid && std::string(startedPid) == std::to_string(::getpid());
    return facts;
}

} // namespace app
