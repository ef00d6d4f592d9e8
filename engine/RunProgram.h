// Starting a program for an alarm, for the utility program and for the test e-mail. A program that cannot be
// started is reported to the user and the program log here; the caller learns why, to log it with the alarm.
#pragma once

#include "engine/UserMessage.h"
#include "platform/os/ProcessStarter.h"

#include <filesystem>
#include <string>
#include <string_view>

struct ProgramRunner {
    os::ProcessStarter& processes;
    ShowUserMessage showMessage;
};

struct RunOutcome {
    bool started = false;
    std::string reason; // why not
};

// A command line as the user typed it, cut into arguments by shell quoting (platform/os/ShellWords.h), in
// `workingFolder`, which must exist: the program never starts in another folder instead.
RunOutcome RunProgram(std::string_view command, os::ShowMode show, const std::filesystem::path& workingFolder,
                      const ProgramRunner& runner);

// Arguments already apart; `shownCommand` is how the user is told which program would not start.
RunOutcome RunProgram(const os::ProcessRequest& request, std::string_view shownCommand,
                      const ProgramRunner& runner);
