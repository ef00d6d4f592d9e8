/*
 * Both overloads end in one start: a typed command is split into arguments and handed to the
 * overload that takes a finished request, which checks the folder and starts the process. Each
 * failure on the way leaves through couldNotRun, so it is logged, shown and returned in the same
 * form.
 */
#include "engine/RunProgram.h"

#include "platform/core/ProgramLog.h"
#include "platform/os/FolderExists.h"
#include "platform/os/ShellWords.h"

namespace {

constexpr std::string_view kNotFound = "Program or Script Not Found:";
constexpr std::string_view kNotifySupport = "\nPlease notify technical support immediately!";
constexpr std::string_view kCaption = "Critical Error Message";

// The message names only the command; the reason goes to the log and to the caller.
RunOutcome couldNotRun(std::string_view shownCommand, std::string reason, const ProgramRunner& runner) {
    core::writeLog("Could not run " + std::string(shownCommand) + ": " + reason);
    tellUser(runner.showMessage,
             {std::string(kNotFound) + std::string(shownCommand) + std::string(kNotifySupport),
              std::string(kCaption), UserMessage::Icon::Information, true});
    return {false, std::move(reason)};
}

} // namespace

RunOutcome RunProgram(std::string_view command, os::ShowMode show, const std::filesystem::path& workingFolder,
                      const ProgramRunner& runner) {
    auto words = os::splitShellWords(command);
    if (const auto* error = std::get_if<os::ShellWordsError>(&words))
        return couldNotRun(command, error->reason, runner);
    auto& argv = std::get<std::vector<std::string>>(words);
    // Splitting can succeed and still leave no words, and then there is no argv[0] to start.
    if (argv.empty())
        return couldNotRun(command, "no program named", runner);
    // The command is passed on as typed because argv no longer has its quoting.
    return RunProgram({std::move(argv), workingFolder, show}, command, runner);
}

RunOutcome RunProgram(const os::ProcessRequest& request, std::string_view shownCommand,
                      const ProgramRunner& runner) {
    // An empty folder skips this check and reaches the process starter as it is.
    if (!request.workingFolder.empty() && os::ZUFOLDEREXISTS(request.workingFolder.string()) == 0)
        return couldNotRun(
            shownCommand, "the working folder " + request.workingFolder.string() + " does not exist", runner);
    const os::StartResult result = runner.processes.start(request);
    if (!result.started)
        return couldNotRun(shownCommand, result.reason, runner);
    return {true, {}};
}
