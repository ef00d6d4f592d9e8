// A test program that opens windows of belltide through the real renderer, each named procedure on a
// runtime thread of its own, in the current folder as its data folder:
//   belltide_window_opener BrowseToDoCategories BrowseToDoCategories
//   belltide_window_opener PrintLogWindow
//   belltide_window_opener UpdateAlarms          (a new alarm, under the settings file of the folder)
//   belltide_window_opener --in-turn About ShowCalendar   (one after another: each once the last has closed)
//   belltide_window_opener PopUpNote:1 EnterSnoozePeriod:1   (the note and the snooze window of alarm 1)
//   belltide_window_opener Main                  (the program's frame with the alarm list, until Exit)
// It ends when every thread it started, and every thread those started, has ended. It answers the window
// sweep's layout requests (LayoutReport.h) all along.
#include "app/DesktopMode.h"
#include "app/ProgramBody.h"
#include "data/PrimingDefaults.h"
#include "data/ThreadFileObjects.h"
#include "data/ZozodLog.h"
#include "exchange/ExportLogWindow.h"
#include "exchange/ImportWizard.h"
#include "exchange/RuntimeCsvDialogs.h"
#include "exchange/earlier/ImportOldSettings.h"
#include "exchange/earlier/ImportOldZozodLog.h"
#include "exchange/earlier/ImportProgress.h"
#include "exchange/OwnFormatExports.h"
#include "platform/core/Clock.h"
#include "platform/core/DayNumber.h"
#include "platform/framework/ProgramEnvironment.h"
#include "platform/framework/QueryByExample.h"
#include "platform/os/ProcessStarter.h"
#include "platform/os/ShellOpener.h"
#include "platform/os/testing/FakeOsServices.h"
#include "platform/os/testing/FakeSpelling.h"
#include "platform/runtime/Threads.h"
#include "platform/store/DataFolder.h"
#include "reports/PrintAlarms.h"
#include "reports/PrintLogWindow.h"
#include "reports/PrintToDoList.h"
#include "reports/PrintToDoListReport.h"
#include "settings/LoadSettings.h"
#include "tests/desktop/opener/LayoutReport.h"
#include "ui/alarms/AlarmListColumns.h"
#include "ui/alarms/BrowseAlarms.h"
#include "ui/alarms/BrowseBackupParameters.h"
#include "ui/alarms/BrowseFTPProfiles.h"
#include "ui/alarms/ModifyRTF.h"
#include "ui/alarms/SelectFTPProfiles.h"
#include "ui/alarms/UpdateAlarms.h"
#include "ui/common/SpellingWindow.h"
#include "ui/common/StandardWindowHelpers.h"
#include "ui/lists/BrowseContacts.h"
#include "ui/lists/BrowseHolidays.h"
#include "ui/lists/BrowseLog.h"
#include "ui/lists/BrowseToDoCategories.h"
#include "ui/lists/BrowseToDoList.h"
#include "ui/lists/DisplayLogEntry.h"
#include "ui/lists/UpdateHolidays.h"
#include "ui/lists/UpdateToDoItems.h"
#include "ui/main/About.h"
#include "ui/main/CreateQuickZozod.h"
#include "ui/main/DisplayZozod.h"
#include "ui/main/EnterSnoozePeriod.h"
#include "ui/main/Main.h"
#include "ui/main/ManualOnTheDesktop.h"
#include "ui/main/RewriteRecTypes.h"
#include "ui/main/ShowCalendar.h"
#include "ui/main/SnoozeAllAlarms.h"
#include "ui/settings/IntroScreen.h"
#include "ui/settings/Login.h"
#include "ui/settings/Preferences.h"
#include "ui/settings/ServiceStatusWindow.h"

#include <QCoreApplication>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace {

// What a window opened here would start or open on the desktop goes nowhere.
os::testing::FakeShellOpener shell;
os::testing::FakeProcessStarter processes;
os::testing::FakePowerControl power;

// What Main reads before any window of its own is opened.
void ReadAsMainWould() {
    const std::filesystem::path dataFolder = store::dataFolder();
    lockGlobals()->DataFolder = dataFolder;
    RewriteRecTypes();
    const SettingsGlobals settings = ReadSettingsGlobals(SettingsFile(dataFolder));
    setPopUpNoteColor(settings.PopUpNoteColor);
    lockGlobals()->settings = settings;
}

// The alarm form for a new alarm.
void NewAlarm() {
    ReadAsMainWould();
    Alarms alarm;
    UpdateAlarms(fw::Request::Insert, alarm);
}

// Main as the program opens it, the alarm list inside its frame, until its Exit; an alarm it performed would
// start, open and shut down nothing, and its note would go to the program log.
void MainWithItsAlarmList() {
    const ExecutorServices executor{.processes = processes,
                                    .shell = shell,
                                    .power = power,
                                    .utilityProgram = "/nonexistent",
                                    .showMessage = [](const UserMessage&) {},
                                    .openPopUpNote = nullptr};
    Main({.executor = executor, .alarmForm = UpdateAlarms});
    app::closeDownOtherThreads();
}

// A copy of a once-only alarm that was due yesterday, as the alarm list's Copy opens it: posting it meets the
// message that an alarm's date must lie ahead.
void CopyOfPastAlarm() {
    ReadAsMainWould();
    Alarms alarm;
    alarm.FromDate = core::today() - 1;
    alarm.NextZozodDate = alarm.FromDate;
    alarm.ToDate = core::makeDate(12, 31, 2099);
    alarm.AtTime = core::makeTime(9, 0);
    alarm.Note = "Call the garage before noon about the brakes";
    UpdateAlarms(fw::Request::Insert, alarm, AlarmCopy::OfRecord);
}

// The log entry view of an e-mail alarm's entry with its fields filled, as the log list hands it over.
void ShowLogEntry() {
    auto& log = Access<ZozodLog>();
    (void)log.primeRecord();
    ZozodLog& entry = log.record();
    entry.LogDate = core::makeDate(10, 6, 2023);
    entry.LogTime = core::makeTime(9, 30);
    entry.ZozodNo = 12;
    entry.LogDesc = "Zozod fired";
    entry.Action = 3;
    entry.ActionDesc = "Send Email";
    entry.Parameters = "Minutes of the meeting";
    entry.WorkDirectory = "ann@example.org";
    entry.SoundFile = "/home/ann/minutes.odt";
    entry.WatchFileEnteredSize = 2 * 1048576 + 3 * 1024 + 4;
    entry.Note = "Send the minutes before noon.";
    DisplayLogEntry();
}

// The import wizard over a CSV file the folder holds, as the file dialog would hand it over.
void ImportFrom(ImportKind kind, const std::string& fileName) {
    class ChosenFile final : public CsvDialogs {
    public:
        explicit ChosenFile(std::string file) : file_(std::move(file)) {}
        CsvAnswer message(std::string_view caption, std::string_view text, CsvIcon icon,
                          CsvButtons buttons) override {
            return shown_.message(caption, text, icon, buttons);
        }
        std::string chooseFile(const CsvFileRequest&) override { return file_; }

    private:
        RuntimeCsvDialogs shown_;
        std::string file_;
    };
    ChosenFile dialogs((store::dataFolder() / fileName).string());
    RunImportWizard(kind, dialogs);
}

// A text with a word the dictionary lacks, so the spelling window opens on it.
void CheckMisspeltText() {
    os::testing::FakeSpelling spelling;
    spelling.words = {"Call", "the", "before", "noon"};
    spelling.suggested["garrage"] = {"garage", "garages"};
    (void)CheckSpelling("Call the garrage before noon", spelling);
}

// An import from an earlier version under its progress window, one that reads on until the user cancels it:
// the window stays up part of the way, and then says what was imported.
void ImportUntilCancelled() {
    class Endless final : public ImportSteps {
    public:
        bool step(int) override {
            std::this_thread::sleep_for(std::chrono::milliseconds(10)); // reading a few old records
            return true;
        }
        int percent() const override { return 40; }
        std::uint32_t imported() const override { return 0; }
        void finish() override {}
    };
    Endless import;
    (void)RunImportWithProgress("ImportV7ZozodLogDoIt", import);
}

// The to-do report of every date, through its preview.
void ToDoReport() {
    PrintToDoListReport(std::to_string(core::makeDate(1, 1, 2000)), std::to_string(core::makeDate(12, 31, 2099)));
}

// Procedures of one alarm, named "<procedure>:<alarm number>".
const std::map<std::string, std::function<void(const std::string&)>> kAlarmProcedures{
    {"BrowseBackupParameters", [](const std::string& no) { ReadAsMainWould(); BrowseBackupParameters(no); }},
    {"EnterSnoozePeriod", [](const std::string& no) { ReadAsMainWould(); EnterSnoozePeriod(no); }},
    {"ModifyRTF", [](const std::string& no) { ReadAsMainWould(); ModifyRTF(std::stoi(no)); }},
    {"PopUpNote", [](const std::string& no) { ReadAsMainWould(); DisplayZozod(no); }},
    {"RichPopUpNote", [](const std::string& no) { ReadAsMainWould(); DisplayRTFZozod(no); }},
};

std::optional<rt::SimpleProcedure> alarmProcedure(const std::string& name) {
    const auto colon = name.find(':');
    if (colon == std::string::npos)
        return std::nullopt;
    const auto found = kAlarmProcedures.find(name.substr(0, colon));
    if (found == kAlarmProcedures.end())
        return std::nullopt;
    return [procedure = found->second, no = name.substr(colon + 1)] { procedure(no); };
}

const std::map<std::string, rt::SimpleProcedure> kProcedures{
    {"About", [] { About(shell); }},
    {"BrowseAlarms", [] { ReadAsMainWould(); BrowseAlarms(UpdateAlarms); }},
    {"BrowseContacts", [] { BrowseContacts(); }},
    {"BrowseFTPProfiles", BrowseFTPProfiles},
    {"BrowseHolidays", BrowseHolidays},
    {"BrowseLog", BrowseLog},
    {"BrowseToDoCategories", BrowseToDoCategories},
    {"BrowseToDoList", [] { BrowseToDoList(shell); }},
    {"DisplayLogEntry", ShowLogEntry},
    {"CreateQuickZozod", [] { ReadAsMainWould(); CreateQuickZozod(); }},
    {"CheckSpelling", CheckMisspeltText},
    {"CopyOfPastAlarm", CopyOfPastAlarm},
    {"ExportAlarmsToCSVOwnFormat", ExportAlarmsToCSVOwnFormat},
    {"ExportBackupToCSVOwnFormat", ExportBackupToCSVOwnFormat},
    {"ExportContacts", ExportContacts},
    {"ExportFtpdataToCSVOwnFormat", ExportFtpdataToCSVOwnFormat},
    {"ExportFtpProfilesToCsvOwnFormat", ExportFtpProfilesToCsvOwnFormat},
    {"ExportLogToCSVOwnFormat", ExportLogToCSVOwnFormat},
    {"ExportToDoListToCSVOwnFormat", ExportToDoListToCSVOwnFormat},
    {"ExportZozodRTFToCSVOwnFormat", ExportZozodRTFToCSVOwnFormat},
    {"ExportLogWindow", ExportLogWindow},
    {"ImportContactsFile", [] { ImportFrom(ImportKind::Contacts, "contacts.csv"); }},
    {"ImportHolidays", ImportHolidays},
    {"ImportHolidaysFile", [] { ImportFrom(ImportKind::Holidays, "holidays.csv"); }},
    {"ImportOldSettings", [] { ReadAsMainWould(); ImportOldSettings(); }},
    {"ImportOldZozodLog", [] { ReadAsMainWould(); ImportOldZozodLog(); }},
    {"ImportUntilCancelled", ImportUntilCancelled},
    {"IntroScreen", [] { ReadAsMainWould(); IntroScreen(); }},
    {"Login", [] { ReadAsMainWould(); Login(); }},
    {"Main", MainWithItsAlarmList},
    {"Preferences",
     [] {
         ReadAsMainWould();
         Preferences({.runner = {processes, [](const UserMessage&) {}}, .utilityProgram = "/nonexistent"});
     }},
    {"PrintAlarms", PrintAlarms},
    {"PrintLogWindow", PrintLogWindow},
    {"PrintToDoList", PrintToDoList},
    {"PrintToDoListReport", ToDoReport},
    {"QueryByExample", [] { (void)fw::askQueryByExample("BrowseAlarms", alarmQueryFields(), {}); }},
    {"SelectFTPProfiles", [] { SelectFTPProfiles(fw::Request::Select); }},
    {"ServiceStatusWindow", [] { ServiceStatusWindow("belltide.service - Dalmo Zozod Vanta\n   Active: inactive (dead)"); }},
    {"ShowCalendar", ShowCalendar},
    {"SnoozeAllAlarms", [] { ReadAsMainWould(); SnoozeAllAlarms(); }},
    {"UpdateAlarms", NewAlarm},
    {"UpdateHolidays", [] { UpdateHolidays(fw::Request::Insert); }},
    {"UpdateToDoItems", [] { UpdateToDoItemsOnItsOwn(kNewToDoItemRequest, shell); }},
};

void startAnswering() {
    opener::answerLayoutRequests();
}

// Waits until every other runtime thread has ended. The program ends a moment after its first procedure returns,
// which in the program is Main; here a procedure may return while a thread it started still shows a window
// (a report's criteria hand the report to a thread of its own, whose preview would close under the user).
void waitForTheOtherThreads() {
    constexpr std::chrono::milliseconds kLookAgain{100};
    for (;;) {
        std::vector<rt::ThreadNumber> others = rt::runningThreads();
        std::erase(others, rt::currentThread());
        if (others.empty()) {
            return;
        }
        (void)rt::waitForEnd(others.front(), kLookAgain); // threads started meanwhile are looked for again
    }
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(startAnswering)

int main(int argc, char** argv) {
    std::vector<rt::SimpleProcedure> procedures;
    bool inTurn = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--in-turn") == 0) {
            inTurn = true;
            continue;
        }
        const auto found = kProcedures.find(argv[i]);
        const auto ofAlarm = alarmProcedure(argv[i]);
        if (found == kProcedures.end() && !ofAlarm) {
            std::fprintf(stderr, "belltide_window_opener: no procedure %s\n", argv[i]);
            return 2;
        }
        procedures.push_back(found != kProcedures.end() ? found->second : *ofAlarm);
    }
    if (procedures.empty()) {
        std::fprintf(stderr, "usage: belltide_window_opener [--in-turn] PROCEDURE...\n");
        return 2;
    }
    // Every window with the helpers the program gives it: the application font among them.
    InstallWindowHelpers();
    // Help opens the manual's pages as the program does, through the desktop's opener: the scenarios put a
    // stand-in for it first on the PATH.
    const auto desktopProcesses = os::makeSpawnProcessStarter();
    const auto desktopShell = os::makeDesktopShellOpener(*desktopProcesses);
    UseManualOnTheDesktop(BELLTIDE_MANUAL_FOLDER, *desktopShell);
    const std::filesystem::path dataFolder = std::filesystem::current_path();
    const fw::ProgramEnvironment environment({.data = dataFolder, .windowState = dataFolder},
                                             kThreadFileObjects);
    return app::runDesktop(argc, argv, [&procedures, inTurn] {
        if (inTurn) {
            for (const rt::SimpleProcedure& procedure : procedures) {
                procedure();
            }
        } else {
            for (std::size_t i = 1; i < procedures.size(); ++i) {
                rt::start(procedures[i]);
            }
            procedures.front()();
        }
        waitForTheOtherThreads();
    });
}
