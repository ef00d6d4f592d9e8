#include "ui/lists/OpenRelatedFile.h"

#include "engine/OpenWithDesktop.h"
#include "platform/runtime/Dialogs.h"

void OpenRelatedFile(os::ShellOpener& shell, std::string_view relatedFile) {
    std::string target(relatedFile);
    target.erase(target.find_last_not_of(' ') + 1);
    if (target.empty())
        return;
    // A failure is told on the list's own thread, over the window the user opened the file from.
    OpenWithDesktop(shell, {.target = target, .parameters = {}, .workingFolder = {}, .startsPrograms = false},
                    [](const UserMessage& message) {
                        rt::message(message.text, message.caption, rt::Icon::Information, rt::Button::Ok,
                                    rt::Button::Ok);
                    });
}
