// Desktop mode or service mode. Desktop mode when the command line holds "/exe", when the program is started
// from its own folder, or when no service manager started it; service mode when the systemd user manager
// started it (from belltide.service). Both run the same program body; service mode without a display runs
// it with no windows.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace app {

enum class ProgramMode { Desktop, Service };

struct StartFacts {
    std::vector<std::string> arguments; // without the program's own name
    std::filesystem::path currentFolder;
    std::filesystem::path programFolder;
    bool startedByServiceManager = false;
};

ProgramMode chooseMode(const StartFacts& facts);

// What this process was started with: its arguments, folders and whether systemd started it.
StartFacts startFacts(int argc, char** argv);

} // namespace app
