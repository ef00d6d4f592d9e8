// A test program that opens windows of belltide through the real renderer, each named procedure on a
// runtime thread of its own, in the current folder as its data folder:
//   belltide_window_opener BrowseToDoCategories BrowseToDoCategories
//   belltide_window_opener PrintLogWindow
//   belltide_window_opener UpdateAlarms          (a new alarm, under the settings file of the folder)
// It ends when every thread it started has ended.
#include "app/DesktopMode.h"
#include "data/PrimingDefaults.h"
#include "data/ThreadFileObjects.h"
#include "exchange/ExportLogWindow.h"
#include "exchange/ImportWizard.h"
#include "platform/framework/ProgramEnvironment.h"
#include "platform/runtime/Threads.h"
#include "platform/store/DataFolder.h"
#include "reports/PrintLogWindow.h"
#include "settings/LoadSettings.h"
#include "ui/alarms/UpdateAlarms.h"
#include "ui/lists/BrowseToDoCategories.h"
#include "ui/main/RewriteRecTypes.h"

#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace {

// The alarm form for a new alarm, with what Main reads before any alarm is edited.
void NewAlarm() {
    const std::filesystem::path dataFolder = store::dataFolder();
    lockGlobals()->DataFolder = dataFolder;
    RewriteRecTypes();
    const SettingsGlobals settings = ReadSettingsGlobals(SettingsFile(dataFolder));
    setPopUpNoteColor(settings.PopUpNoteColor);
    lockGlobals()->settings = settings;
    Alarms alarm;
    UpdateAlarms(fw::Request::Insert, alarm);
}

const std::map<std::string, rt::SimpleProcedure> kProcedures{
    {"BrowseToDoCategories", BrowseToDoCategories},
    {"ExportLogWindow", ExportLogWindow},
    {"ImportHolidays", ImportHolidays},
    {"PrintLogWindow", PrintLogWindow},
    {"UpdateAlarms", NewAlarm},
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
