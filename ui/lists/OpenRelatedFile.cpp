#include "ui/lists/OpenRelatedFile.h"

#include "platform/core/ProgramLog.h"

void OpenRelatedFile(os::ShellOpener& shell, std::string_view relatedFile) {
    std::string target(relatedFile);
    target.erase(target.find_last_not_of(' ') + 1);
    if (target.empty())
        return;
    // Whether the desktop finds an application is its own affair; a failure to ask it is logged.
    const os::StartResult result =
        shell.open({.target = target, .parameters = {}, .workingFolder = {}, .startsPrograms = false});
    if (!result.started)
        core::writeLog("Could not open " + target + ": " + result.reason);
}
