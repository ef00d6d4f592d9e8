/*
 * Carries one alarm from its request to the choice of the next alarm. The alarm is read and handed
 * to a Performer, which picks a handler by action code, starts the action through the caller's
 * services and records how it went. A firing normally brings the stamp of an entry taken
 * beforehand, so success adds nothing and failure changes that entry's text; without a stamp the
 * outcome is written as a new entry. What was kept back is written after the action, and only then
 * come the purge and the look-up of the next alarm.
 */
#include "engine/ExecuteZozod.h"

#include "data/Alarms.h"
#include "data/Dictionary.h"
#include "data/ZozodWeb.h"
#include "engine/GetNextZozod.h"
#include "engine/OpenWithDesktop.h"
#include "engine/PurgeDoneAlarms.h"
#include "engine/ReadZozod.h"
#include "engine/RunProgram.h"
#include "engine/TakenOccurrences.h"
#include "engine/ZozodActionXml.h"
#include "engine/ZozodActions.h"
#include "engine/ZozodLogWriter.h"
#include "platform/core/FixedWidthText.h"
#include "platform/core/ProgramLog.h"
#include "platform/os/FolderExists.h"
#include "platform/store/DataFolder.h"
#include "platform/store/ErrorSink.h"

#include <optional>
#include <string>

namespace {

constexpr std::string_view kTestPrefix = "Test ";
constexpr std::string_view kCouldNotRun = "Could not run: ";
constexpr std::string_view kNoWebAddress = "the alarm has no web page address";
constexpr std::string_view kBackupCaption = "Could Not Run Backup";
// Windows' shell takes "www." for a web address; the desktop's opener would look for a file of that name.
constexpr std::string_view kBareWebPrefix = "www.";
constexpr std::string_view kWebScheme = "http://";

std::string trimmed(std::string_view text) {
    return std::string(core::trimRight(text));
}

// A folder or file named by the alarm: relative names are taken from the data folder, which is where the
// alarm's program, document or backup would have been looked for; an empty name is the data folder itself.
std::filesystem::path fromDataFolder(std::string_view name) {
    // An empty name is answered separately because joining an empty path would add a trailing
    // separator. An absolute name needs no case of its own: the path join drops the data folder in
    // front of it.
    const std::string kept = trimmed(name);
    return kept.empty() ? store::dataFolder() : store::dataFolder() / kept;
}

// Performs one alarm once. It keeps references to the alarm and the services, so both must outlive
// it.
class Performer {
public:
    // `taken`: the stamp of the firing entry the due check wrote with the occurrence, which the action's
    // outcome only relabels.
    Performer(const Alarms& alarm, const FireZozodRequest& request, std::optional<core::DateTime> taken,
              const ExecutorServices& services)
        : alarm_(alarm), testing_(request.testing), lateDue_(request.lateDue), taken_(taken),
          services_(services) {}

    void perform() {
        // Handlers that start something log afterwards, when the outcome is known; the note, sound
        // and power cases log first.
        switch (action()) {
        case ZozodAction::PopUpNote:
            log();
            openNote();
            break;
        case ZozodAction::RunProgram:
            runProgram();
            break;
        case ZozodAction::PlaySound:
            // Nothing is played here: ExecuteZozod has put the sound, if the alarm has one, into
            // its result for the caller.
            log();
            break;
        case ZozodAction::SendEmail:
        case ZozodAction::SpeakMessage:
        case ZozodAction::SpeakTime:
        case ZozodAction::Ftp:
            runUtility();
            break;
        case ZozodAction::Backup:
            backup();
            break;
        case ZozodAction::ShutDown:
        case ZozodAction::Restart:
        case ZozodAction::LogOff:
            // Logged before the request, because the session may end before a later line could
            // run.
            log();
            os::ZUSHUTDOWN(services_.power, action() == ZozodAction::ShutDown  ? 3
                                            : action() == ZozodAction::Restart ? 2
                                                                               : 1);
            break;
        case ZozodAction::OpenDocument:
            openDocument();
            break;
        case ZozodAction::OpenWebPage:
            openWebPage();
            break;
        default:
            // Only the program log is told; no alarm log entry is written or relabelled for an
            // unknown code.
            core::writeLog("Alarm " + std::to_string(alarm_.ZozodNo) + " has the unknown action code " +
                           std::to_string(alarm_.Action) + "; nothing was done");
        }
    }

    // Public because ExecuteZozod also opens the note as an extra beside another action.
    void openNote() const {
        if (services_.openPopUpNote)
            services_.openPopUpNote(alarm_.ZozodNo, alarm_.FgUseRTFNote == 1, lateDue_);
        else
            core::writeLog("Pop-up note of alarm " + std::to_string(alarm_.ZozodNo) + ": " +
                           trimmed(alarm_.Note));
    }

private:
    ZozodAction action() const { return static_cast<ZozodAction>(alarm_.Action); }

    void log() const {
        // With a stamp the entry already exists and its text already stands for success, so
        // writing here would log the firing twice.
        if (!taken_)
            WriteZozodLog(ActionLogText(alarm_.Action, testing_));
    }

    void logFailure(std::string_view reason) const {
        // A test of a web page alarm without an address gives "Test Could not run: the alarm has
        // no web page address".
        const std::string text =
            std::string(testing_ ? kTestPrefix : "") + std::string(kCouldNotRun) + std::string(reason);
        if (taken_)
            RelabelFiringEntry(alarm_.ZozodNo, *taken_, text);
        else
            WriteZozodLog(text);
    }

    ProgramRunner runner() const { return {services_.processes, services_.showMessage}; }

    void afterStart(const RunOutcome& outcome) const {
        if (outcome.started)
            log();
        else
            logFailure(outcome.reason);
    }

    void runProgram() const {
        // Parameters comes first and CommandLine follows it. When CommandLine is empty the join
        // leaves a blank at the end, which the outer trim takes off.
        const std::string command = trimmed(trimmed(alarm_.Parameters) + " " + trimmed(alarm_.CommandLine));
        const os::ShowMode show =
            alarm_.FgRunMinimised == 1 ? os::ShowMode::MinimisedNoActivate : os::ShowMode::Normal;
        afterStart(RunProgram(command, show, fromDataFolder(alarm_.WorkDirectory), runner()));
    }

    void runUtility() const {
        // Checked before the job file is written, so this refusal leaves no file behind.
        if (!services_.utilityProgram.is_absolute()) {
            logFailure("the utility program is not named by its full path");
            return;
        }
        // Receives the error of removing the job file, so that a failed removal does not throw and
        // the failed start still gets logged.
        std::error_code ignored;
        const JobFileOutcome job = WriteZozodActionXml(alarm_.ZozodNo, services_.showMessage);
        if (!job.written()) {
            logFailure(job.failure);
            return;
        }
        // The two speaking actions run with no window at all; e-mail, FTP and backup get a
        // minimised one that does not take the focus.
        const os::ShowMode show = action() == ZozodAction::SpeakMessage || action() == ZozodAction::SpeakTime
                                      ? os::ShowMode::Hidden
                                      : os::ShowMode::MinimisedNoActivate;
        const std::string shown = services_.utilityProgram.string() + " \"" + job.file.string() + "\"";
        const RunOutcome outcome =
            RunProgram({{services_.utilityProgram.string(), job.file.string()}, store::dataFolder(), show},
                       shown, runner());
        // Nothing else will read the job, and it may hold a password.
        if (!outcome.started)
            std::filesystem::remove(job.file, ignored);
        afterStart(outcome);
    }

    void backup() const {
        const std::string destination = trimmed(alarm_.WorkDirectory);
        // The empty name needs its own test: fromDataFolder turns it into the data folder, so the
        // look-up would test that folder instead of reporting that no destination was given.
        if (os::ZUFOLDEREXISTS(fromDataFolder(destination).string()) == 0 || destination.empty()) {
            // The action's usual entry stays as it is, and the missing folder is logged as a
            // second entry rather than as a relabelled failure.
            log();
            WriteZozodLog("Destination folder " + destination + " for backup does not exist");
            tellUser(services_.showMessage,
                     {"The destination folder " + destination + " for the backup does not exist",
                      std::string(kBackupCaption)});
            return;
        }
        runUtility();
    }

    void openDocument() const {
        std::string target = trimmed(alarm_.Parameters);
        // An address goes to the desktop unchanged, while "report.txt" becomes that file in the
        // data folder. An empty target stays empty, as fromDataFolder would make it the data
        // folder and open that.
        if (!target.empty() && !os::isAddress(target))
            target = fromDataFolder(target).string();
        shellOpen({target, trimmed(alarm_.CommandLine), fromDataFolder(alarm_.WorkDirectory)});
    }

    void openWebPage() const {
        auto& web = Access<ZozodWeb>();
        // The record is shared by the thread's users of this file, so it is emptied before the key
        // is set and nothing of an earlier read remains.
        web.record() = ZozodWeb{};
        web.record().ALARMNO = alarm_.ZozodNo;
        // The address lives in a record of its own, found by alarm number; without it the desktop
        // is not called.
        if (web.fetch(ZozodWeb::KEYZozodNo) != store::Status::Ok) {
            logFailure(std::string(kNoWebAddress));
            return;
        }
        std::string address = trimmed(web.record().WEBPAGEADDRESS);
        if (address.starts_with(kBareWebPrefix))
            address.insert(0, kWebScheme);
        shellOpen({address, {}, store::dataFolder()});
    }

    // Logged as done only once the desktop took it; a failed open is logged and told as a failed start is.
    void shellOpen(const os::ShellOpenRequest& request) const {
        const os::StartResult result = OpenWithDesktop(services_.shell, request, services_.showMessage);
        if (result.started)
            log();
        else
            logFailure(request.target + ": " + result.reason);
    }

    const Alarms& alarm_;
    const bool testing_;
    const core::DateTime lateDue_;
    // Empty for a test. It decides in log and logFailure whether an existing entry is kept or
    // relabelled, or a new one is written.
    const std::optional<core::DateTime> taken_;
    const ExecutorServices& services_;
};

} // namespace

ExecuteZozodResult ExecuteZozod(const FireZozodRequest& request, const ExecutorServices& services) {
    ExecuteZozodResult result;
    // A test does not ask for the entry, so it cannot use up or relabel one that belongs to a real
    // firing.
    const std::optional<core::DateTime> taken =
        request.testing ? std::nullopt : TakeFiringEntry(request.zozodNo);
    if (!ReadZozod(request.zozodNo)) {
        core::writeLog("Alarm " + std::to_string(request.zozodNo) +
                       " was not performed: it no longer exists");
        // The alarm is gone, but what the due check took still has to reach the files, so this is
        // called on both ways out.
        WriteTakenAfterAction(services.showMessage);
        return result;
    }
    result.performed = true;
    // A copy of its own, because later steps use the same file objects and may read another alarm
    // into the shared record.
    const Alarms alarm = Access<Alarms>().record();
    if (alarm.FgPlaySound == 1 && !alarm.SoundFile.empty())
        result.sound = SoundRequest{fromDataFolder(alarm.SoundFile), alarm.volume, alarm.RepeatSound};

    Performer performer(alarm, request, taken, services);
    // The extra note opens before the action starts. It is left out when the action is itself the
    // note, which would otherwise open twice.
    if (alarm.FgPopUpNote == 1 && static_cast<ZozodAction>(alarm.Action) != ZozodAction::PopUpNote)
        performer.openNote();
    performer.perform();
    // The occurrence's take was kept for after the action's start, which waits for no disk.
    WriteTakenAfterAction(services.showMessage);

    {
        // Housekeeping that the files cannot take now is done after a later alarm; it is nothing to ask about.
        const store::QuietFileMessages quiet;
        PurgeDoneAlarms(alarm.ZozodNo);
    }
    // Runs after the purge, so the next alarm is read from the files as the purge left them, and
    // outside the block, so file messages are no longer held back.
    GetNextZozod();
    return result;
}
