// Entry point of belltide: the program body in desktop mode, or in service mode (headless without a
// display), with the close-down signals watched from the first moment.
#include "app/CloseDownRelay.h"
#include "app/DesktopMode.h"
#include "app/DisplayCheck.h"
#include "app/HeadlessMode.h"
#include "app/ProgramBody.h"
#include "app/ProgramMode.h"
#include "data/ThreadFileObjects.h"
#include "engine/SoundPlayer.h"
#include "platform/framework/ProgramEnvironment.h"
#include "platform/os/CloseDownSignals.h"
#include "platform/os/GlobalHotKeys.h"
#include "platform/os/PowerControl.h"
#include "platform/os/ProcessStarter.h"
#include "platform/os/ProgramFolder.h"
#include "platform/os/ShellOpener.h"
#include "platform/os/SingleInstance.h"
#include "platform/os/SoundOutput.h"
#include "platform/os/UserRuntimeFolder.h"
#include "platform/os/UserService.h"
#include "platform/os/Spelling.h"
#include "ui/common/WordSpellCheck.h"
#include "ui/alarms/UpdateAlarms.h"
#include "ui/main/DisplayZozod.h"
#include "ui/main/ManualOnTheDesktop.h"
#include "ui/main/UserMessageAside.h"

#include <cstdio>
#include <filesystem>

int main(int argc, char** argv) {
    // Before any thread starts, so that no thread of the program is ended by a stop request.
    const auto closeDownSignals = os::makeCloseDownSignals();
    closeDownSignals->watch(app::relayCloseDownToMain);

    const app::ProgramMode mode = app::chooseMode(app::startFacts(argc, argv));
    // Service mode runs headless when no display opens; desktop mode says why and how to run it.
    const auto displayProblem = app::chooseDisplay(argv[0]);
    const bool headless = displayProblem.has_value();
    if (headless && mode == app::ProgramMode::Desktop) {
        std::fprintf(stderr, "%s\n", displayProblem->c_str());
        return 1;
    }
    // One copy per user is kept by a lock in a folder no other user can reach; without one, two copies
    // would fire every alarm twice, so the program does not start.
    std::string lockProblem;
    const auto runtimeFolder = os::userRuntimeFolder(lockProblem);
    if (!runtimeFolder) {
        std::fprintf(stderr,
                     "Dalmo Zozod cannot make sure that only one copy runs: %s. Set XDG_RUNTIME_DIR to a folder "
                     "of your own (mode 0700) and start it again.\n",
                     lockProblem.c_str());
        return 1;
    }
    const auto shutdownWatch = os::makeLogindShutdownWatch();
    shutdownWatch->watch(app::relayCloseDownToMain);

    // The data folder is the current folder (the unit's working folder in service mode).
    const std::filesystem::path dataFolder = std::filesystem::current_path();
    const fw::ProgramEnvironment environment({.data = dataFolder, .windowState = dataFolder},
                                             kThreadFileObjects);
    soundPlayer().useOutput(os::makeSdlSoundOutput());
    const auto spelling = os::makeHunspellSpelling(os::userDictionaryName());
    UseSpelling(spelling.get());

    const auto instance = os::makeSingleInstance(*runtimeFolder, "belltide");
    const auto processes = os::makeSpawnProcessStarter();
    const auto shell = os::makeDesktopShellOpener(*processes);
    const auto power = os::makeLogindPowerControl();
    const ExecutorServices executor{.processes = *processes,
                                    .shell = *shell,
                                    .power = *power,
                                    .utilityProgram = os::besideProgram(kUtilityProgramName),
                                    .showMessage = ShowUserMessageAside,
                                    // Without a desktop the note stays in the program log.
                                    .openPopUpNote = headless ? nullptr : OpenPopUpNoteThread};
    const auto hotKeys = os::makeX11GlobalHotKeys();
    const auto service = os::makeSystemdUserService({.unitTemplate = os::besideProgram(os::kServiceUnitName),
                                                     .program = os::besideProgram("belltide"),
                                                     .dataFolder = dataFolder,
                                                     .unitFolder = os::userUnitFolder()});
    const MainServices services{.executor = executor,
                                .hotKeys = hotKeys.get(),
                                .service = service.get(),
                                .alarmForm = UpdateAlarms};
    UseManualOnTheDesktop(os::besideProgram(kManualFolderName), *shell);
    const auto body = [&] { app::ProgramBody(*instance, services); };
    return headless ? app::runHeadless(body) : app::runDesktop(argc, argv, body);
}
