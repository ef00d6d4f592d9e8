// One scheduled alarm (file "Alarms", disk name ALARMS, structure version 17).
// Dates are day numbers and times are time values (platform/core/DayNumber.h).
#pragma once

#include "platform/store/FieldTypes.h"

#include <array>
#include <cstdint>

struct Alarms {
    static const store::RecordLayout<Alarms>& layout();
    static constexpr const char* KEYNextZozodDateTime = "ALM:KEYNextZozodDateTime";
    static constexpr const char* KeyZozodNo = "ALM:KeyZozodNo";
    static constexpr const char* KeyImportedZozodNo = "ALM:KeyImportedZozodNo";

    std::int32_t ZozodNo = 0;                         // unique, numbered highest plus one when primed
    std::int32_t FromDate = 0;                        // first date of the valid range
    std::int32_t NextZozodDate = 0;                   // date of the next occurrence; 0 while only primed
    std::int32_t ToDate = 0;                          // last date of the valid range
    std::array<store::Decimal<1, 0>, 7> DaysOfWeek{}; // [0] Monday .. [6] Sunday; 1 = may occur that day
    std::int32_t AtTime = 0;                          // time of the next occurrence
    store::Decimal<3, 0> RecurType = 0;               // a RecTypes code, 0 to 15
    std::int16_t RecurValue = 0;                      // every N units
    store::String<1000> Note;
    std::uint8_t Action = 0; // 0 to 12
    store::String<255> Parameters;
    store::String<255> WorkDirectory;
    std::uint8_t FgDone = 0;
    store::CString<200> SoundFile;
    std::uint8_t FgPlaySound = 0;
    std::int32_t FromTime = 0;
    std::int32_t ToTime = 0;
    std::uint8_t SkipMissedAlarms = 0;
    std::uint8_t FgConditional = 0;
    store::String<100> WatchFile;
    std::uint16_t WatchFileCondition = 0;           // 0 to 8
    store::Decimal<21, 0> WatchFileEnteredSize = 0; // kilobytes
    std::int32_t WatchFileLastDateStamp = 0;
    std::int32_t WatchFileLastTimeStamp = 0;
    store::Decimal<21, 0> WatchFileLastSize = 0;
    std::uint8_t FgRunMinimised = 0;
    std::uint8_t FgUseRTFNote = 0;
    store::String<255> CommandLine;
    std::int32_t AutoSnooze = 0;       // minutes, 0 = never
    std::int32_t AutoSnoozePeriod = 0; // minutes
    std::int16_t RepeatSound = 0;
    std::uint8_t RecurseSubDirectories = 0;
    store::Decimal<7, 1> MaxZipSize = 0;
    std::uint16_t BackupType = 0; // 0 to 3
    std::uint16_t volume = 0;     // percent
    std::uint16_t FTPProfileCode = 0;
    store::String<200> FTPDestinationDirectory;
    std::uint8_t FTPFgSourceActionAfterTransfer = 0; // 0 to 4
    store::String<80> FTPAppendToSourceAfterTransfer;
    std::uint8_t FTPFgOverwriteExisting = 0; // 0 to 2
    std::uint16_t FTPTransferLessThanDaysOld = 0;
    std::uint16_t FTPTransferFilesLessThanHoursOld = 0;
    std::uint16_t FTPTransferFilesLessThanMinsOld = 0;
    store::String<200> FTPFileSpec;
    std::uint8_t FTPFgUpload = 0; // 0 = upload, 1 = download
    store::CString<20> BackgroundColour;
    store::CString<20> TextColour;
    store::CString<20> TextTypeFace;
    std::int32_t TextSize = 0;
    std::int32_t TextCharSet = 0;
    std::int32_t TextSyle = 0;
    store::String<200> WallpaperSkin;
    std::uint8_t WallpaperProperty = 0; // 0 to 2
    std::uint32_t SnoozedCount = 0;
    std::int16_t Transparency = 0; // 0 to 255
    std::uint16_t FlashPopUp = 0;  // 0 to 500
    std::int32_t ImportedZozodNo = 0;
    store::String<50> ActionDesc;
    store::String<60> RecurrenceDesc;
    std::int32_t LastWindowHeight = 0;
    std::int32_t LastWindowWidth = 0;
    std::uint16_t OnOrAfterDayNumber = 0; // 0 to 31
    std::uint8_t FgPopUpNote = 0;
};
