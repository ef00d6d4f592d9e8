// Entry point of belltide: on a desktop, the to-do categories; elsewhere the version.
#include "app/DesktopMode.h"
#include "data/ThreadFileObjects.h"
#include "platform/framework/ProgramEnvironment.h"
#include "ui/lists/BrowseToDoCategories.h"

#include <cstdio>
#include <filesystem>

int main(int argc, char** argv) {
    if (!app::displayAvailable()) {
        std::printf("belltide %s\n", BELLTIDE_VERSION);
        return 0;
    }
    // The data folder is the current folder in desktop mode.
    const std::filesystem::path dataFolder = std::filesystem::current_path();
    const fw::ProgramEnvironment environment({.data = dataFolder, .windowState = dataFolder}, kThreadFileObjects);
    return app::runDesktop(argc, argv, BrowseToDoCategories);
}
