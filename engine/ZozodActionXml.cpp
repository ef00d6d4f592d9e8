/*
 * Turns an alarm into the XML job for the utility program. WriteZozodActionXml loads the alarm
 * into the thread's Alarms buffer, jobXml picks the elements by the action code, and WriteJobFile
 * puts the finished text on disk. A missing alarm or profile is told through the caller's
 * callback, while a failure to seal or write comes back in the outcome and is logged. Backup lines
 * and FTP profiles are read through the thread's buffers too, which are overwritten on the way.
 */
#include "engine/ZozodActionXml.h"

#include "data/Alarms.h"
#include "data/Backup.h"
#include "data/Dictionary.h"
#include "data/FTPProfiles.h"
#include "engine/JobFile.h"
#include "engine/JobXmlDocument.h"
#include "engine/NoteLines.h"
#include "engine/ReadZozod.h"
#include "engine/ZozodActions.h"
#include "platform/core/Clock.h"
#include "platform/core/FixedWidthText.h"
#include "platform/core/NumberText.h"
#include "platform/core/Picture.h"
#include "platform/core/ProgramLog.h"
#include "platform/store/DataFolder.h"
#include "settings/Globals.h"
#include "settings/PasswordCipher.h"
#include "settings/SettingsFile.h"

#include <algorithm>
#include <stdexcept>

namespace {

constexpr std::string_view kRoot = "Dalmo";
constexpr std::string_view kMessage = "TheMessage";
constexpr std::string_view kSayTime = "The time is ";

// Codes of FTPFgSourceActionAfterTransfer that give a source extension; other codes reach the
// default in appendSourceExt and leave it empty.
enum SourceAction : int { AppendDateTime = 2, AppendText = 3, MoveToFolder = 4 };
enum BackupLine : int { Include = 0, Exclude = 1 };

std::string text(std::string_view value) {
    return std::string(core::trimRight(value));
}

std::string number(std::int64_t value) {
    return std::to_string(value);
}

// Method 1, for example, gives emailmapi. A method outside 0 to 2 gives an empty view, which tells
// jobXml to write an empty line in the place of Action.
std::string_view emailAction(int method) {
    switch (method) {
    case 0:
        return "emailsmtp";
    case 1:
        return "emailmapi";
    case 2:
        return "emailgmail";
    default:
        return {};
    }
}

std::vector<std::string> backupSources(std::int32_t zozodNo, BackupLine type) {
    std::vector<std::string> sources;
    auto& lines = Access<Backup>();
    // The buffer is cleared before the number and type go in, so nothing of an earlier record
    // counts in the range. An alarm without lines of the type gives an empty list.
    lines.record() = Backup{};
    lines.record().ZozodNo = zozodNo;
    lines.record().FgType = type;
    if (lines.setRange(Backup::KEYZozodNoSource, 2) != store::Status::Ok)
        return sources;
    while (lines.next() == store::Status::Ok)
        sources.push_back(text(lines.record().BackupSource));
    return sources;
}

// Sealed afresh from the password in the clear, so one stored before passwords were sealed goes sealed too.
std::string sealedPassword(const std::string& password) {
    const auto sealed = JobPassword(store::dataFolder(), password);
    // The throw is caught in WriteZozodActionXml before WriteJobFile runs, so without a seal no
    // job file is written and the reason lands in the outcome.
    if (!sealed)
        throw std::runtime_error("the password cannot be sealed for the job");
    return *sealed;
}

void writeEmail(JobXmlDocument& xml, const Alarms& alarm) {
    // A copy, so the globals are unlocked again before the password is read from the settings file
    // and sealed.
    SettingsGlobals settings = lockGlobals()->settings;
    xml.element("domain", text(settings.SMTPSERVER));
    xml.element("port", number(settings.SMTPPORT));
    xml.element("username", text(settings.SMTPUserName));
    xml.element("password",
                sealedPassword(SettingsFile(store::dataFolder()).read(AdminPreferences::SMTPPassword)));
    xml.element("replytoaddress", text(settings.SENDERADDRESS));
    xml.element("sendername", text(settings.SENDERNAME));
    xml.lines(kMessage, NoteLines(alarm.Note));
    // An e-mail alarm keeps its recipients in WorkDirectory, its subject in Parameters and its
    // attachments in SoundFile; a change to the use of those fields changes the mail.
    xml.element("MailSendTo", text(alarm.WorkDirectory));
    xml.element("MailSubject", text(alarm.Parameters));
    xml.element("MailAttachments", text(alarm.SoundFile));
}

void writeBackup(JobXmlDocument& xml, const Alarms& alarm) {
    xml.element("Destination", text(alarm.WorkDirectory));
    xml.element("MaxZipSize", core::numberToText(alarm.MaxZipSize));
    xml.element("BackUpType", number(alarm.BackupType));
    xml.element("RecurseSubDirectories", number(alarm.RecurseSubDirectories));
    xml.items("Include", backupSources(alarm.ZozodNo, Include));
    xml.items("Exclude", backupSources(alarm.ZozodNo, Exclude));
}

std::string appendSourceExt(const Alarms& alarm) {
    switch (alarm.FTPFgSourceActionAfterTransfer) {
    case AppendDateTime: {
        // One reading of the clock serves both parts; two could fall either side of midnight and
        // pair the old date with the new day's time.
        const core::DateTime now = core::now();
        return core::Picture("@D11").format(now.date) + core::Picture("@T2").format(now.time);
    }
    case AppendText:
    case MoveToFolder:
        return text(alarm.FTPAppendToSourceAfterTransfer);
    default:
        return {};
    }
}

void writeFtp(JobXmlDocument& xml, const Alarms& alarm, const ShowUserMessage& showMessage) {
    auto& profiles = Access<FTPProfiles>();
    profiles.record() = FTPProfiles{};
    profiles.record().ProfileCode = alarm.FTPProfileCode;
    // Stays at its defaults when the fetch fails, so nothing left in the table's buffer gets into
    // the job.
    FTPProfiles profile;
    if (profiles.fetch(FTPProfiles::KEYProfileCode) == store::Status::Ok)
        profile = profiles.record();
    else
        tellUser(showMessage, {"Unable to find the profile code " + number(alarm.FTPProfileCode), {}});
    // A profile code of 0 marks the default record. The port and passive elements then go out
    // empty instead of as 0, which would look like a real setting.
    const bool found = profile.ProfileCode != 0;
    const std::string password =
        PasswordCipher(store::dataFolder()).open(profile.Password.str()).value_or(std::string());

    xml.element("HostName", text(profile.Hostname));
    xml.element("Port", found ? number(profile.Port) : std::string());
    xml.element("Passive", found ? number(profile.fgPassive) : std::string());
    xml.element("UserName", text(profile.Username));
    xml.element("Password", sealedPassword(password));
    xml.element("Destination", text(alarm.FTPDestinationDirectory));
    xml.element("FileSpec", text(alarm.FTPFileSpec));
    xml.element("FTPType", number(alarm.FTPFgUpload));
    xml.element("OverwriteExisting", number(alarm.FTPFgOverwriteExisting));
    xml.element("ActionOnSource", number(alarm.FTPFgSourceActionAfterTransfer));
    xml.element("AppendSourceExt", appendSourceExt(alarm));
    xml.element("TrfLessThanMins", number(alarm.FTPTransferFilesLessThanMinsOld));
    xml.element("TrfLessThanHours", number(alarm.FTPTransferFilesLessThanHoursOld));
    xml.element("TrfLessThanDays", number(alarm.FTPTransferLessThanDaysOld));
}

std::string jobXml(const Alarms& alarm, const ShowUserMessage& showMessage) {
    JobXmlDocument xml(kRoot);
    switch (static_cast<ZozodAction>(alarm.Action)) {
    case ZozodAction::SendEmail:
        if (const std::string_view action = emailAction(lockGlobals()->settings.EmailMethod); action.empty())
            xml.emptyLine();
        else
            xml.element("Action", action);
        writeEmail(xml, alarm);
        break;
    case ZozodAction::Backup:
        xml.element("Action", "backup");
        writeBackup(xml, alarm);
        break;
    case ZozodAction::SpeakMessage:
        xml.element("Action", "speak");
        xml.element(kMessage, text(alarm.Note));
        break;
    case ZozodAction::SpeakTime: {
        xml.element("Action", "speak");
        // A blank-filled hour would put two blanks after "is".
        const std::string shown = core::Picture("@T7").format(core::clock());
        // The view points into shown, which must outlive it. With " 9:05" the first non-blank is
        // at 1, so one character goes; for a text of blanks the search gives npos, and the min
        // with the size keeps remove_prefix in range.
        std::string_view time = core::trimRight(shown);
        time.remove_prefix(std::min(time.find_first_not_of(' '), time.size()));
        xml.element(kMessage, std::string(kSayTime) + std::string(time));
        break;
    }
    case ZozodAction::Ftp:
        xml.element("Action", "ftp");
        writeFtp(xml, alarm, showMessage);
        break;
    default:
        xml.emptyLine();
    }
    return xml.finish();
}

} // namespace

std::filesystem::path ZozodJobFile(std::int32_t zozodNo) {
    return store::dataFolder() / ("dalmo" + number(zozodNo) + ".xml");
}

JobFileOutcome WriteZozodActionXml(std::int32_t zozodNo, const ShowUserMessage& showMessage) {
    JobFileOutcome outcome{ZozodJobFile(zozodNo), {}};
    if (!ReadZozod(zozodNo))
        tellUser(showMessage, {"Unable to find the alarm", {}});
    try {
        // jobXml finishes before WriteJobFile starts, so an exception while building leaves an
        // earlier job file as it was.
        outcome.failure = WriteJobFile(outcome.file, jobXml(Access<Alarms>().record(), showMessage));
    } catch (const std::exception& error) {
        // The fixed words keep the failure from being empty, which written() would take for
        // success.
        outcome.failure = std::string("cannot write the job file: ") + error.what();
    }
    if (!outcome.written())
        core::writeLog("The job file of alarm " + number(zozodNo) + " was not written: " + outcome.failure);
    return outcome;
}
