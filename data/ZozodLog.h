// One logged firing, skip or test of an alarm (file "ZozodLog", disk name ALARMLOG, structure version 12):
// the alarm's fields at the moment of logging plus the entry's own date, time and text.
#pragma once

#include "platform/store/FieldTypes.h"

#include <array>
#include <cstdint>

struct ZozodLog {
    static const store::RecordLayout<ZozodLog>& layout();
    static constexpr const char* KEYImportedRecId = "ALOG:KEYImportedRecId";
    static constexpr const char* KEYLogDateLogTime = "ALOG:KEYLogDateLogTime";
    static constexpr const char* KEYTaskNoLogDateLogTime = "ALOG:KEYTaskNoLogDateLogTime";

    std::int32_t ZozodNo = 0;
    std::int32_t FromDate = 0;
    std::int32_t NextZozodDate = 0;
    std::int32_t ToDate = 0;
    std::array<store::Decimal<1, 0>, 7> DaysOfWeek{}; // [0] Monday .. [6] Sunday
    std::int32_t AtTime = 0;
    store::Decimal<3, 0> RecurType = 0;
    std::int16_t RecurValue = 0;
    store::String<1000> Note;
    std::uint8_t Action = 0;
    store::String<255> Parameters;
    store::String<255> WorkDirectory;
    std::uint8_t FgDone = 0;
    store::CString<200> SoundFile;
    std::uint8_t FgPlaySound = 0;
    std::int32_t FromTime = 0;
    std::int32_t ToTime = 0;
    std::uint8_t SkipMissedAlarms = 0;
    std::int32_t LogDate = 0; // date of the entry
    std::int32_t LogTime = 0; // time of the entry
    store::String<50> LogDesc;
    std::uint8_t FgConditional = 0;
    store::String<100> WatchFile;
    std::uint16_t WatchFileCondition = 0;
    store::Decimal<21, 0> WatchFileEnteredSize = 0;
    std::int32_t WatchFileLastDateStamp = 0;
    std::int32_t WatchFileLastTimeStamp = 0;
    store::Decimal<21, 0> WatchFileLastSize = 0;
    std::uint8_t FgRunMinimised = 0;
    store::String<255> CommandLine;
    std::int32_t AutoSnooze = 0;
    std::int32_t AutoSnoozePeriod = 0;
    std::int16_t RepeatSound = 0;
    std::uint8_t RecurseSubDirectories = 0;
    store::Decimal<7, 1> MaxZipSize = 0;
    std::uint16_t BackupType = 0;
    std::uint16_t volume = 0;
    std::uint16_t FTPProfileCode = 0;
    store::String<200> FTPDestinationDirectory;
    std::uint8_t FTPFgSourceActionAfterTransfer = 0;
    store::String<80> FTPAppendToSourceAfterTransfer;
    std::uint8_t FTPFgOverwriteExisting = 0;
    std::uint16_t FTPTransferLessThanDaysOld = 0;
    std::uint16_t FTPTransferFilesLessThanHoursOld = 0;
    std::uint16_t FTPTransferFilesLessThanMinsOld = 0;
    store::String<200> FTPFileSpec;
    std::uint8_t FTPFgUpload = 0;
    store::String<50> ActionDesc;
    store::String<60> RecurrenceDesc;
    std::int32_t ImportedZozodLogRecID =
        0; // position of the entry in an earlier version's log; 0 = not imported
    std::uint16_t OnOrAfterDayNumber = 0;
    std::uint8_t FgPopUpNote = 0;
};
