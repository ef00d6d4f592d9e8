/*
 * Hands the help layer the manual's folder and a callback that passes a page to the desktop's
 * opener, with startsPrograms off and messages shown aside.
 */
#include "ui/main/ManualOnTheDesktop.h"

#include "engine/OpenWithDesktop.h"
#include "platform/framework/HelpFile.h"
#include "ui/main/UserMessageAside.h"

void UseManualOnTheDesktop(std::filesystem::path manualFolder, os::ShellOpener& shell) {
    fw::setHelpFile(std::move(manualFolder), [&shell](const std::filesystem::path& page) {
        OpenWithDesktop(
            shell, {.target = page.string(), .parameters = {}, .workingFolder = {}, .startsPrograms = false},
            ShowUserMessageAside);
    });
}
