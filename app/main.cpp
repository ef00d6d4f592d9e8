// Entry point of belltide: on a desktop, the to-do categories; elsewhere the version.
#include "app/DesktopMode.h"
#include "platform/framework/ErrorManager.h"
#include "platform/framework/ThreadFileObjects.h"
#include "platform/framework/WindowState.h"
#include "platform/store/DataFolder.h"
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
    if (!store::setDataFolder(dataFolder)) {
        std::fprintf(stderr, "belltide: the data folder %s cannot be used\n", dataFolder.c_str());
        return 1;
    }
    fw::setWindowStateFolder(dataFolder);
    const fw::ScopedErrorManager errors;
    const fw::ThreadFileObjects threadFiles;
    return app::runDesktop(argc, argv, BrowseToDoCategories);
}
