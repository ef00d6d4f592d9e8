// The alarms of the earlier versions 2.1, 3.0 and 4.0, read only by the imports. The three share one field
// order and each later version appends fields; a field means what the current Alarms field of the same name
// means, except FTPFGDELETE (1 = delete the source after the transfer).
#pragma once

#include "platform/store/FieldTypes.h"

#include <array>
#include <cstdint>

// Holds one version 2.1 alarm as an import reads it. The member types fix the width of the stored
// fields, so a changed number type or string length here would no longer fit the old files. Its 26
// fields are the stem that v3Alarms and v4Alarms repeat in the same order.
struct v2Alarms {
    static const store::RecordLayout<v2Alarms>& layout();
    // The layout registers its two keys under these names, and a caller passes one of them to say
    // which key it wants, as recTypeExists does with RecTypes::KeyRecType.
    static constexpr const char* KEYNextZozodDateTime = "v2ALM:KEYNextZozodDateTime";
    static constexpr const char* KeyZozodNo = "v2ALM:KeyZozodNo";

    std::int32_t ZozodNo = 0;
    std::int32_t FromDate = 0;
    std::int32_t NextZozodDate = 0;
    std::int32_t ToDate = 0;
    // Seven one-digit numbers stored as a single array field; the empty braces start them at zero.
    std::array<store::Decimal<1, 0>, 7> DaysOfWeek{};
    std::int32_t AtTime = 0;
    // Three digits and no decimals, so the largest value is 999.
    store::Decimal<3, 0> RecurType = 0;
    std::int16_t RecurValue = 0;
    store::String<1000> Note;
    std::uint8_t Action = 0;
    // This field and WorkDirectory hold 100 characters here and 255 in the later structs. That
    // makes 310 characters of difference, so a version 2.1 record cannot be read through v3Alarms
    // or v4Alarms.
    store::String<100> Parameters;
    store::String<100> WorkDirectory;
    std::uint8_t FgDone = 0;
    store::CString<200> SoundFile;
    std::uint8_t FgPlaySound = 0;
    std::int32_t FromTime = 0;
    std::int32_t ToTime = 0;
    std::uint8_t SkipMissedAlarms = 0;
    std::uint8_t FgConditional = 0;
    store::String<100> WatchFile;
    std::uint16_t WatchFileCondition = 0;
    std::int32_t WatchFileEnteredSize = 0;
    std::int32_t WatchFileLastDateStamp = 0;
    std::int32_t WatchFileLastTimeStamp = 0;
    std::int32_t WatchFileLastSize = 0;
    std::uint8_t FgRunMinimised = 0;
};

// Adds five fields to those of v2Alarms, FgUseRTFNote to RepeatSound, which makes 31. The rich
// text itself is not in this record: it lies in v3ZozodRTF under the same ZozodNo.
struct v3Alarms {
    static const store::RecordLayout<v3Alarms>& layout();
    static constexpr const char* KEYNextZozodDateTime = "v3ALM:KEYNextZozodDateTime";
    static constexpr const char* KeyZozodNo = "v3ALM:KeyZozodNo";

    std::int32_t ZozodNo = 0;
    std::int32_t FromDate = 0;
    std::int32_t NextZozodDate = 0;
    std::int32_t ToDate = 0;
    std::array<store::Decimal<1, 0>, 7> DaysOfWeek{};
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
    std::uint8_t FgConditional = 0;
    store::String<100> WatchFile;
    std::uint16_t WatchFileCondition = 0;
    std::int32_t WatchFileEnteredSize = 0;
    std::int32_t WatchFileLastDateStamp = 0;
    std::int32_t WatchFileLastTimeStamp = 0;
    std::int32_t WatchFileLastSize = 0;
    std::uint8_t FgRunMinimised = 0;
    std::uint8_t FgUseRTFNote = 0;
    // Version 2.1 has no such field, so code that handles the three versions alike cannot count on
    // it.
    store::String<255> CommandLine;
    std::int32_t AutoSnooze = 0;
    std::int32_t AutoSnoozePeriod = 0;
    std::int16_t RepeatSound = 0;
};

// Adds 19 fields to those of v3Alarms, RecurseSubDirectories to TextSyle, which makes 50. The
// backup lines and the rich text are kept outside the record, in v4Backup and v4ZozodRTF, and are
// found through ZozodNo.
struct v4Alarms {
    static const store::RecordLayout<v4Alarms>& layout();
    static constexpr const char* KEYNextZozodDateTime = "v4ALM:KEYNextZozodDateTime";
    static constexpr const char* KeyZozodNo = "v4ALM:KeyZozodNo";

    std::int32_t ZozodNo = 0;
    std::int32_t FromDate = 0;
    std::int32_t NextZozodDate = 0;
    std::int32_t ToDate = 0;
    std::array<store::Decimal<1, 0>, 7> DaysOfWeek{};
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
    std::uint8_t FgConditional = 0;
    store::String<100> WatchFile;
    std::uint16_t WatchFileCondition = 0;
    std::int32_t WatchFileEnteredSize = 0;
    std::int32_t WatchFileLastDateStamp = 0;
    std::int32_t WatchFileLastTimeStamp = 0;
    std::int32_t WatchFileLastSize = 0;
    std::uint8_t FgRunMinimised = 0;
    std::uint8_t FgUseRTFNote = 0;
    store::String<255> CommandLine;
    std::int32_t AutoSnooze = 0;
    std::int32_t AutoSnoozePeriod = 0;
    std::int16_t RepeatSound = 0;
    std::uint8_t RecurseSubDirectories = 0;
    // Seven digits with one of them after the point, so the largest value is 999999.9. The layout
    // repeats the 7 and the 1, and the two places have to change together.
    store::Decimal<7, 1> MaxZipSize = 0;
    std::uint16_t BackupType = 0;
    std::uint16_t volume = 0;
    // Has the same 16-bit type as v4FTPProfiles::ProfileCode. The layout declares no relation
    // between the two files, so a profile has to be fetched separately.
    std::uint16_t FTPProfileCode = 0;
    store::String<200> FTPDestinationDirectory;
    std::uint8_t FTPFGDELETE = 0;
    std::uint8_t FTPFgOverwriteExisting = 0;
    // Days, hours and minutes are three separate counts, each from 0 to 65535; no combined age is
    // stored.
    std::uint16_t FTPTransferLessThanDaysOld = 0;
    std::uint16_t FTPTransferFilesLessThanHoursOld = 0;
    std::uint16_t FTPTransferFilesLessThanMinsOld = 0;
    store::String<200> FTPFileSpec;
    std::uint8_t FTPFgUpload = 0;
    store::CString<20> BackgroundColour;
    store::CString<20> TextColour;
    store::CString<20> TextTypeFace;
    std::int32_t TextSize = 0;
    std::int32_t TextCharSet = 0;
    std::int32_t TextSyle = 0;
};
