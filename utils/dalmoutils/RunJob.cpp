/*
 * Runs one job from its file to its exit status. runJobFile takes the job, looks its action up in
 * the table and calls the matching function with the job and the data folder. That function
 * translates the job's elements into the request of one module, runs it and returns a sentence for
 * the log. Failures travel as exceptions up to runJobFile, which logs them, raises the
 * notification and picks the status, so the action functions report nothing themselves.
 */
#include "utils/dalmoutils/RunJob.h"

#include "platform/core/ProgramLog.h"
#include "platform/os/SoundOutput.h"
#include "settings/PasswordCipher.h"
#include "utils/dalmoutils/Backup.h"
#include "utils/dalmoutils/DesktopMail.h"
#include "utils/dalmoutils/FailureNotice.h"
#include "utils/dalmoutils/FtpTransfer.h"
#include "utils/dalmoutils/JobError.h"
#include "utils/dalmoutils/JobFile.h"
#include "utils/dalmoutils/MessageText.h"
#include "utils/dalmoutils/SmtpMail.h"
#include "utils/dalmoutils/Speech.h"
#include "utils/dalmoutils/Wildcard.h"

#include <array>
#include <ctime>
#include <functional>
#include <map>

namespace dalmo {
namespace fs = std::filesystem;
namespace {

constexpr std::string_view kLogPrefix = "dalmoutils: ";
constexpr const char* kEmailTitle = "Send Email";
constexpr const char* kBackupTitle = "Backup";
constexpr const char* kSpeakTitle = "Speak";
constexpr const char* kFtpTitle = "FTP";

// A password the job file holds sealed is opened with the key beside the job file, in the data folder.
std::string password(const JobFile& job, std::string_view element, const fs::path& dataFolder) {
    const std::string stored = job.text(element);
    // A password that is not sealed is used as it stands, and no key is needed for it.
    if (!PasswordCipher::isSealed(stored))
        return stored;
    const auto opened = PasswordCipher(dataFolder).open(stored);
    if (!opened)
        throw JobError("the password in the job file cannot be opened with the key in " + dataFolder.string());
    return *opened;
}

// The separator depends on whether anything has been written yet, so {"a", "b"} gives "a, b" and
// an empty list gives an empty text.
std::string listed(const std::vector<std::string>& texts) {
    std::string out;
    for (const std::string& text : texts)
        out += (out.empty() ? "" : ", ") + text;
    return out;
}

// Shared by the three e-mail actions. attachmentFiles throws for a missing file, so such a job
// ends here, before a server or mail program is involved. An empty recipient list is let through
// at this point.
MailContent mailOf(const JobFile& job) {
    MailContent mail;
    mail.senderAddress = job.text("replytoaddress");
    mail.senderName = job.text("sendername");
    mail.recipients = splitList(job.text("MailSendTo"));
    mail.subject = job.text("MailSubject");
    mail.body = messageText(job.text("TheMessage"));
    mail.attachments = attachmentFiles(job.text("MailAttachments"));
    return mail;
}

std::string sent(const MailContent& mail) {
    return "sent to " + listed(mail.recipients) + " with " + std::to_string(mail.attachments.size()) +
           " attachments";
}

// The braces fill SmtpServer in the order of its fields: host, port, user name, password. A port
// of 0 later becomes the default, and an empty user name means sending without a login.
std::string sendSmtp(const JobFile& job, const fs::path& dataFolder) {
    const MailContent mail = mailOf(job);
    sendBySmtp({job.text("domain"), job.number("port"), job.text("username"), password(job, "password", dataFolder)},
               mail);
    return sent(mail);
}

// Host and port are fixed by gmailServer, so the job's "domain" and "port" elements are not read
// here. Unlike plain SMTP, an empty account name or password is an error.
std::string sendGmail(const JobFile& job, const fs::path& dataFolder) {
    const MailContent mail = mailOf(job);
    sendBySmtp(gmailServer(job.text("username"), password(job, "password", dataFolder)), mail);
    return sent(mail);
}

// No password is needed, so the folder goes unused; the parameter stays because the functions in
// the action table share one signature. The sentence says "handed", not "sent", because this code
// learns nothing about delivery.
std::string sendDesktop(const JobFile& job, const fs::path&) {
    const MailContent mail = mailOf(job);
    handToDesktopMail(mail);
    return "handed to the desktop's mail program for " + listed(mail.recipients);
}

// Local time in fixed-width fields with the largest unit first; 14:07:09 ends the stamp with
// "_140709". The 15 characters and the terminator fit the 32-byte buffer, and localtime_r writes
// to the caller's own struct instead of a shared one.
std::string timeStamp() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    std::array<char, 32> text{};
    std::strftime(text.data(), text.size(), "%Y%m%d_%H%M%S", &local);
    return text.data();
}

std::string backUp(const JobFile& job, const fs::path&) {
    BackupJob backup;
    backup.sources.include = job.items("Include");
    backup.sources.exclude = job.items("Exclude");
    // Only the value 1 switches recursion on; another number leaves it off.
    backup.sources.recurse = job.number("RecurseSubDirectories") == 1;
    backup.destination = job.text("Destination");
    backup.type = static_cast<int>(job.number("BackUpType"));
    backup.maxZipSize = job.decimal("MaxZipSize");
    const BackupResult result = runBackup(backup, timeStamp());
    // The wording follows the type: 0 is reported as copy folders, other types as archives.
    return std::to_string(result.files) + " files into " + std::to_string(result.outputs.size()) +
           (backup.type == 0 ? " copy folder" : " archives") + " in " + backup.destination.string();
}

std::string speak(const JobFile& job, const fs::path&) {
    const std::string text = messageText(job.text("TheMessage"));
    // Checked before the speech engine is started, so a note of nothing but blanks and line breaks
    // fails with a clear reason instead of playing silence.
    if (text.find_first_not_of(" \t\r\n") == std::string::npos)
        throw JobError("there is nothing to speak");
    const SpeechSound sound = synthesizeSpeech(text);
    const auto output = os::makeSdlSoundOutput();
    playSpeech(sound, *output);
    return "spoke \"" + text + "\"";
}

std::string transfer(const JobFile& job, const fs::path& dataFolder) {
    FtpJob ftp;
    ftp.server = {job.text("HostName"), job.number("Port"), job.number("Passive") == 1, job.text("UserName"),
                  password(job, "Password", dataFolder)};
    // Any number other than 1 is taken as 0, so the direction cannot be out of range, unlike the
    // two rules below, which reject unknown numbers.
    ftp.direction = static_cast<FtpDirection>(job.number("FTPType") == 1 ? 1 : 0);
    ftp.fileSpec = job.text("FileSpec");
    ftp.destination = job.text("Destination");
    // Kept as plain numbers until their ranges are checked: a cast would accept 7 just as readily
    // and pass on a value that has no meaning. Both checks come before runFtp, so a bad rule stops
    // the job before any transfer.
    const long overwrite = job.number("OverwriteExisting");
    const long action = job.number("ActionOnSource");
    if (overwrite < 0 || overwrite > 2)
        throw JobError("the overwrite rule " + std::to_string(overwrite) + " is not one of 0 to 2");
    if (action < 0 || action > 4)
        throw JobError("the action on the source " + std::to_string(action) + " is not one of 0 to 4");
    ftp.overwrite = static_cast<Overwrite>(overwrite);
    ftp.sourceAction = static_cast<SourceAction>(action);
    ftp.appendText = job.text("AppendSourceExt");
    ftp.maxAgeMinutes = job.number("TrfLessThanMins");
    ftp.maxAgeHours = job.number("TrfLessThanHours");
    ftp.maxAgeDays = job.number("TrfLessThanDays");
    const FtpResult result = runFtp(ftp, std::time(nullptr));
    return std::string(ftp.direction == FtpDirection::Upload ? "uploaded " : "downloaded ") +
           std::to_string(result.transferred) + " files, skipped " + std::to_string(result.skipped);
}

// The title names the job in log lines and notifications. The function returns the log sentence on
// success and throws on failure.
struct Action {
    const char* title;
    std::function<std::string(const JobFile&, const fs::path&)> run;
};

// Built on the first call and kept for the life of the process, so references into it stay valid.
// A new action needs an entry here, keyed by the exact text that job.action() gives.
const std::map<std::string, Action, std::less<>>& actions() {
    static const std::map<std::string, Action, std::less<>> table{
        {"emailsmtp", {kEmailTitle, sendSmtp}}, {"emailgmail", {kEmailTitle, sendGmail}},
        {"emailmapi", {kEmailTitle, sendDesktop}}, {"backup", {kBackupTitle, backUp}},
        {"speak", {kSpeakTitle, speak}},         {"ftp", {kFtpTitle, transfer}},
    };
    return table;
}

void log(const std::string& line) {
    core::writeLog(std::string(kLogPrefix) + line);
}

} // namespace

ExitStatus runJobFile(const fs::path& jobFile) {
    // Made absolute first, because a bare file name has an empty parent path and the password key
    // is looked for in this folder.
    const fs::path dataFolder = fs::absolute(jobFile).parent_path();
    JobFile job;
    try {
        // This has its own try block so that an unreadable job ends with kJobFileUnusable, while a
        // job that was read but went wrong ends with kJobFailed.
        job = takeJobFile(jobFile);
    } catch (const JobError& error) {
        log("job file " + jobFile.string() + ": " + error.what());
        notifyFailure("Dalmo Zozod could not read a job", error.what());
        return kJobFileUnusable;
    }
    const auto found = actions().find(job.action());
    // An unknown action counts as an unusable file, not as a failed job, since nothing was
    // attempted.
    if (found == actions().end()) {
        const std::string reason = "unknown action \"" + job.action() + "\"";
        log("job file " + jobFile.string() + ": " + reason);
        notifyFailure("Dalmo Zozod could not read a job", reason);
        return kJobFileUnusable;
    }
    const Action& action = found->second;
    // Catches std::exception rather than JobError alone, so a file system or memory error in an
    // action is also logged and notified instead of ending the program.
    try {
        // The action runs while the argument is being built, before log is entered, so an action
        // that throws leaves no success line.
        log(std::string(action.title) + ": " + action.run(job, dataFolder));
        return kJobDone;
    } catch (const std::exception& error) {
        log(std::string(action.title) + " failed: " + error.what());
        notifyFailure(std::string("Dalmo Zozod: ") + action.title + " failed", error.what());
        return kJobFailed;
    }
}

} // namespace dalmo
