#include "engine/ZozodLogWriter.h"

#include "data/Alarms.h"
#include "data/Dictionary.h"
#include "data/ZozodLog.h"
#include "platform/core/Clock.h"
#include "settings/Globals.h"

namespace {

constexpr int kPurgePortion = 101;

void copyAlarm(const Alarms& a, ZozodLog& log) {
    log.ZozodNo = a.ZozodNo;
    log.FromDate = a.FromDate;
    log.NextZozodDate = a.NextZozodDate;
    log.ToDate = a.ToDate;
    log.DaysOfWeek = a.DaysOfWeek;
    log.AtTime = a.AtTime;
    log.RecurType = a.RecurType;
    log.RecurValue = a.RecurValue;
    log.Note = a.Note.str();
    log.Action = a.Action;
    log.Parameters = a.Parameters.str();
    log.WorkDirectory = a.WorkDirectory.str();
    log.FgDone = a.FgDone;
    log.SoundFile = a.SoundFile.str();
    log.FgPlaySound = a.FgPlaySound;
    log.FromTime = a.FromTime;
    log.ToTime = a.ToTime;
    log.SkipMissedAlarms = a.SkipMissedAlarms;
    log.FgConditional = a.FgConditional;
    log.WatchFile = a.WatchFile.str();
    log.WatchFileCondition = a.WatchFileCondition;
    log.WatchFileEnteredSize = a.WatchFileEnteredSize;
    log.WatchFileLastDateStamp = a.WatchFileLastDateStamp;
    log.WatchFileLastTimeStamp = a.WatchFileLastTimeStamp;
    log.WatchFileLastSize = a.WatchFileLastSize;
    log.FgRunMinimised = a.FgRunMinimised;
    log.CommandLine = a.CommandLine.str();
    log.AutoSnooze = a.AutoSnooze;
    log.AutoSnoozePeriod = a.AutoSnoozePeriod;
    log.RepeatSound = a.RepeatSound;
    log.RecurseSubDirectories = a.RecurseSubDirectories;
    log.MaxZipSize = a.MaxZipSize;
    log.BackupType = a.BackupType;
    log.volume = a.volume;
    log.FTPProfileCode = a.FTPProfileCode;
    log.FTPDestinationDirectory = a.FTPDestinationDirectory.str();
    log.FTPFgSourceActionAfterTransfer = a.FTPFgSourceActionAfterTransfer;
    log.FTPAppendToSourceAfterTransfer = a.FTPAppendToSourceAfterTransfer.str();
    log.FTPFgOverwriteExisting = a.FTPFgOverwriteExisting;
    log.FTPTransferLessThanDaysOld = a.FTPTransferLessThanDaysOld;
    log.FTPTransferFilesLessThanHoursOld = a.FTPTransferFilesLessThanHoursOld;
    log.FTPTransferFilesLessThanMinsOld = a.FTPTransferFilesLessThanMinsOld;
    log.FTPFileSpec = a.FTPFileSpec.str();
    log.FTPFgUpload = a.FTPFgUpload;
    log.ActionDesc = a.ActionDesc.str();
    log.RecurrenceDesc = a.RecurrenceDesc.str();
    log.OnOrAfterDayNumber = a.OnOrAfterDayNumber;
}

} // namespace

bool WriteZozodLog(std::string_view text) {
    const bool logging = lockGlobals()->settings.FgDoNotLogAlarms != 1;
    bool written = true;
    if (logging) {
        auto& log = Access<ZozodLog>();
        written = log.primeRecord() == store::Status::Ok;
        if (written) {
            copyAlarm(Access<Alarms>().record(), log.record());
            const core::DateTime now = core::now();
            log.record().LogDate = now.date;
            log.record().LogTime = now.time;
            log.record().LogDesc = text;
            written = log.insert() == store::Status::Ok;
        }
    }
    PurgeZozodLog();
    return written;
}

void PurgeZozodLog() {
    const std::int32_t maxDays = lockGlobals()->settings.MaxDaysInLog;
    if (maxDays <= 0)
        return;
    auto& log = Access<ZozodLog>();
    const core::DayNumber today = core::today();
    if (log.setOrder(ZozodLog::KEYLogDateLogTime) != store::Status::Ok)
        return;
    // The key runs newest first, so reading backwards from its end gives the oldest entry first.
    for (int deleted = 0; deleted < kPurgePortion; ++deleted) {
        if (log.previous() != store::Status::Ok || std::int64_t{today} - log.record().LogDate <= maxDays)
            return;
        if (log.deleteRecord() != store::Status::Ok)
            return;
    }
}
