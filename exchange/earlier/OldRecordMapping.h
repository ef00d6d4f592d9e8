// How an alarm or a log entry of an earlier version (2.1, 3.0, 4.0) becomes a current one. The three versions
// share their first fields and each later one appends some, so one copy serves all three: a field the old
// record lacks is left as priming set it. Codes are taken over as they are, except two whose meaning moved:
//   - backup type 2 of 4.0, "Compress Each Folder", is today's 3 (today's 2 compresses the second level);
//   - an alarm from a version without a volume (2.1, 3.0) plays at 100, so one that played its sound still
//     plays it; a log entry keeps what it recorded.
#pragma once

#include "data/Alarms.h"
#include "data/ZozodLog.h"
#include "engine/DescriptionTexts.h"

#include <array>
#include <cstdint>

inline constexpr std::uint16_t kOldCompressEachFolder = 2;
inline constexpr std::uint16_t kCompressEachFolder = 3;
inline constexpr std::uint16_t kFullVolume = 100;

inline std::uint16_t BackupTypeFromOld(std::uint16_t old) {
    return old == kOldCompressEachFolder ? kCompressEachFolder : old;
}

// The fields every old alarm and log entry has, and those that 3.0 and 4.0 added, onto a primed record.
template <class Old, class Current> void CopyOldFields(const Old& old, Current& current) {
    current.FromDate = old.FromDate;
    current.NextZozodDate = old.NextZozodDate;
    current.ToDate = old.ToDate;
    current.DaysOfWeek = old.DaysOfWeek;
    current.AtTime = old.AtTime;
    current.RecurType = old.RecurType;
    current.RecurValue = old.RecurValue;
    current.Note = old.Note.str();
    current.Action = old.Action;
    current.Parameters = old.Parameters.str();
    current.WorkDirectory = old.WorkDirectory.str();
    current.FgDone = old.FgDone;
    current.SoundFile = old.SoundFile.str();
    current.FgPlaySound = old.FgPlaySound;
    current.FromTime = old.FromTime;
    current.ToTime = old.ToTime;
    current.SkipMissedAlarms = old.SkipMissedAlarms;
    current.FgConditional = old.FgConditional;
    current.WatchFile = old.WatchFile.str();
    current.WatchFileCondition = old.WatchFileCondition;
    current.WatchFileEnteredSize = old.WatchFileEnteredSize;
    current.WatchFileLastDateStamp = old.WatchFileLastDateStamp;
    current.WatchFileLastTimeStamp = old.WatchFileLastTimeStamp;
    current.WatchFileLastSize = old.WatchFileLastSize;
    current.FgRunMinimised = old.FgRunMinimised;
    if constexpr (requires { old.CommandLine; }) {
        current.CommandLine = old.CommandLine.str();
        current.AutoSnooze = old.AutoSnooze;
        current.AutoSnoozePeriod = old.AutoSnoozePeriod;
        current.RepeatSound = old.RepeatSound;
    }
    if constexpr (requires { old.FTPFGDELETE; }) {
        current.RecurseSubDirectories = old.RecurseSubDirectories;
        current.MaxZipSize = old.MaxZipSize;
        current.BackupType = BackupTypeFromOld(old.BackupType);
        current.volume = old.volume;
        current.FTPProfileCode = old.FTPProfileCode;
        current.FTPDestinationDirectory = old.FTPDestinationDirectory.str();
        // 0 kept the source and 1 deleted it, as today's 0 and 1 do.
        current.FTPFgSourceActionAfterTransfer = old.FTPFGDELETE;
        current.FTPFgOverwriteExisting = old.FTPFgOverwriteExisting;
        current.FTPTransferLessThanDaysOld = old.FTPTransferLessThanDaysOld;
        current.FTPTransferFilesLessThanHoursOld = old.FTPTransferFilesLessThanHoursOld;
        current.FTPTransferFilesLessThanMinsOld = old.FTPTransferFilesLessThanMinsOld;
        current.FTPFileSpec = old.FTPFileSpec.str();
        current.FTPFgUpload = old.FTPFgUpload;
    }
    std::array<std::int32_t, 7> days{};
    for (std::size_t i = 0; i < days.size(); ++i)
        days[i] = current.DaysOfWeek[i];
    current.ActionDesc = ActionDescription(current.Action, current.FTPFgUpload);
    current.RecurrenceDesc = RecurrenceDescription(current.RecurType, current.RecurValue, days, 0);
}

template <class Old> void CopyOldAlarm(const Old& old, Alarms& alarm) {
    if constexpr (requires { old.FgUseRTFNote; })
        alarm.FgUseRTFNote = old.FgUseRTFNote;
    if constexpr (requires { old.BackgroundColour; }) {
        alarm.BackgroundColour = old.BackgroundColour.str();
        alarm.TextColour = old.TextColour.str();
        alarm.TextTypeFace = old.TextTypeFace.str();
        alarm.TextSize = old.TextSize;
        alarm.TextCharSet = old.TextCharSet;
        alarm.TextSyle = old.TextSyle;
    }
    CopyOldFields(old, alarm);
    if constexpr (!requires { old.volume; })
        alarm.volume = kFullVolume;
    alarm.ImportedZozodNo = old.ZozodNo;
}

// ZozodNo is the current alarm's number, which the caller found by the old number.
template <class Old> void CopyOldLogEntry(const Old& old, std::int32_t currentZozodNo, ZozodLog& entry) {
    CopyOldFields(old, entry);
    entry.LogDate = old.LogDate;
    entry.LogTime = old.LogTime;
    entry.LogDesc = old.LogDesc.str();
    entry.ZozodNo = currentZozodNo;
}
