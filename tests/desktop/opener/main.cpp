// A test program that opens windows of belltide through the real renderer, each named procedure on a
// runtime thread of its own, in the current folder as its data folder:
//   belltide_window_opener BrowseToDoCategories BrowseToDoCategories
//   belltide_window_opener PrintLogWindow
// It ends when every thread it started has ended.
#include "app/DesktopMode.h"
#include "data/ThreadFileObjects.h"
#include "platform/framework/ProgramEnvironment.h"
#include "platform/runtime/Threads.h"
#include "reports/PrintLogWindow.h"
#include "ui/lists/BrowseToDoCategories.h"

#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace {

const std::map<std::string, rt::SimpleProcedure> kProcedures{
    {"BrowseToDoCategories", BrowseToDoCategories},
    {"PrintLogWindow", PrintLogWindow},
};

} // namespace

int main(int argc, char** argv) {
    std::vector<rt::SimpleProcedure> procedures;
    for (int i = 1; i < argc; ++i) {
        const auto found = kProcedures.find(argv[i]);
        if (found == kProcedures.end()) {
            std::fprintf(stderr, "belltide_window_opener: no procedure %s\n", argv[i]);
            return 2;
        }
        procedures.push_back(found->second);
    }
    if (procedures.empty()) {
        std::fprintf(stderr, "usage: belltide_window_opener PROCEDURE...\n");
        return 2;
    }
    const std::filesystem::path dataFolder = std::filesystem::current_path();
    const fw::ProgramEnvironment environment({.data = dataFolder, .windowState = dataFolder},
                                             kThreadFileObjects);
    return app::runDesktop(argc, argv, [&procedures] {
        for (std::size_t i = 1; i < procedures.size(); ++i) {
            rt::start(procedures[i]);
        }
        procedures.front()();
    });
}
