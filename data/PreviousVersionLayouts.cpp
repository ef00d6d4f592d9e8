// The record layouts of the earlier versions' files. They have no disk name: the imports open them by path,
// read only.
#include "data/PreviousVersionAlarms.h"
#include "data/PreviousVersionLogs.h"
#include "data/PreviousVersionSideFiles.h"
#include "platform/store/RecordLayout.h"

using store::FieldKind;

// Builds the layout on the first call and hands out the same object from then on. A local static
// is initialised once even when several threads arrive together, and it lives until the program
// ends, so a caller may keep the reference. No relation is added here, so an alarm of this version
// is read from one record alone.
const store::RecordLayout<v2Alarms>& v2Alarms::layout() {
    // The lambda is run at once by the parentheses after its body, which lets the calls below fill
    // an object that is const afterwards. From here on the plain name layout means this variable
    // and no longer the function.
    static const auto layout = [] {
        // The second argument is the prefix that stands before the colon in the field and key
        // names below.
        store::RecordLayout<v2Alarms> l("v2Alarms", "v2ALM", "", 0);
        // The calls follow the member order of the struct and tie a stored name to each member.
        // DaysOfWeek and RecurType also state their digits and decimals, which must agree with
        // Decimal<1, 0> and Decimal<3, 0> in the struct. The date and time members are given no
        // FieldKind, unlike HolidayDate in the Holidays layout, which is registered as a Date.
        l.field("v2ALM:ZozodNo", &v2Alarms::ZozodNo)
            .field("v2ALM:FromDate", &v2Alarms::FromDate)
            .field("v2ALM:NextZozodDate", &v2Alarms::NextZozodDate)
            .field("v2ALM:ToDate", &v2Alarms::ToDate)
            .field("v2ALM:DaysOfWeek", &v2Alarms::DaysOfWeek, FieldKind::Decimal, 1, 0)
            .field("v2ALM:AtTime", &v2Alarms::AtTime)
            .field("v2ALM:RecurType", &v2Alarms::RecurType, FieldKind::Decimal, 3, 0)
            .field("v2ALM:RecurValue", &v2Alarms::RecurValue)
            .field("v2ALM:Note", &v2Alarms::Note)
            .field("v2ALM:Action", &v2Alarms::Action)
            .field("v2ALM:Parameters", &v2Alarms::Parameters)
            .field("v2ALM:WorkDirectory", &v2Alarms::WorkDirectory)
            .field("v2ALM:FgDone", &v2Alarms::FgDone)
            .field("v2ALM:SoundFile", &v2Alarms::SoundFile)
            .field("v2ALM:FgPlaySound", &v2Alarms::FgPlaySound)
            .field("v2ALM:FromTime", &v2Alarms::FromTime)
            .field("v2ALM:ToTime", &v2Alarms::ToTime)
            .field("v2ALM:SkipMissedAlarms", &v2Alarms::SkipMissedAlarms)
            .field("v2ALM:FgConditional", &v2Alarms::FgConditional)
            .field("v2ALM:WatchFile", &v2Alarms::WatchFile)
            .field("v2ALM:WatchFileCondition", &v2Alarms::WatchFileCondition)
            .field("v2ALM:WatchFileEnteredSize", &v2Alarms::WatchFileEnteredSize)
            .field("v2ALM:WatchFileLastDateStamp", &v2Alarms::WatchFileLastDateStamp)
            .field("v2ALM:WatchFileLastTimeStamp", &v2Alarms::WatchFileLastTimeStamp)
            .field("v2ALM:WatchFileLastSize", &v2Alarms::WatchFileLastSize)
            .field("v2ALM:FgRunMinimised", &v2Alarms::FgRunMinimised);
        // FgDone comes first, so the alarms with 0 stand together ahead of those with 1, and date
        // and time order them within each group. With the values (0, 100, 50), (0, 101, 10) and
        // (1, 90, 5) the rows come in just that sequence, although the last has the earliest date.
        l.addKey(KEYNextZozodDateTime, {"v2ALM:FgDone", "v2ALM:NextZozodDate", "v2ALM:AtTime"}, false, true);
        // Leads to one alarm by its number alone, whatever its FgDone and dates. The part is named
        // by a plain string that must match a field name above letter for letter; the compiler
        // does not check it.
        l.addKey(KeyZozodNo, {"v2ALM:ZozodNo"}, true, true);
        return l;
    }();
    return layout;
}

// Built once like the version 2.1 layout, but the first call also runs v3ZozodRTF::layout() for
// the relation. That function must never call back into this one: entering a local static again
// while it is still being initialised is undefined behaviour.
const store::RecordLayout<v3Alarms>& v3Alarms::layout() {
    static const auto layout = [] {
        store::RecordLayout<v3Alarms> l("v3Alarms", "v3ALM", "", 0);
        // The first 26 calls mirror the version 2.1 chain under the prefix v3ALM, and the last
        // five add the fields new in 3.0. The longer Parameters and WorkDirectory need no mention
        // here, since the lengths are given by the member types.
        l.field("v3ALM:ZozodNo", &v3Alarms::ZozodNo)
            .field("v3ALM:FromDate", &v3Alarms::FromDate)
            .field("v3ALM:NextZozodDate", &v3Alarms::NextZozodDate)
            .field("v3ALM:ToDate", &v3Alarms::ToDate)
            .field("v3ALM:DaysOfWeek", &v3Alarms::DaysOfWeek, FieldKind::Decimal, 1, 0)
            .field("v3ALM:AtTime", &v3Alarms::AtTime)
            .field("v3ALM:RecurType", &v3Alarms::RecurType, FieldKind::Decimal, 3, 0)
            .field("v3ALM:RecurValue", &v3Alarms::RecurValue)
            .field("v3ALM:Note", &v3Alarms::Note)
            .field("v3ALM:Action", &v3Alarms::Action)
            .field("v3ALM:Parameters", &v3Alarms::Parameters)
            .field("v3ALM:WorkDirectory", &v3Alarms::WorkDirectory)
            .field("v3ALM:FgDone", &v3Alarms::FgDone)
            .field("v3ALM:SoundFile", &v3Alarms::SoundFile)
            .field("v3ALM:FgPlaySound", &v3Alarms::FgPlaySound)
            .field("v3ALM:FromTime", &v3Alarms::FromTime)
            .field("v3ALM:ToTime", &v3Alarms::ToTime)
            .field("v3ALM:SkipMissedAlarms", &v3Alarms::SkipMissedAlarms)
            .field("v3ALM:FgConditional", &v3Alarms::FgConditional)
            .field("v3ALM:WatchFile", &v3Alarms::WatchFile)
            .field("v3ALM:WatchFileCondition", &v3Alarms::WatchFileCondition)
            .field("v3ALM:WatchFileEnteredSize", &v3Alarms::WatchFileEnteredSize)
            .field("v3ALM:WatchFileLastDateStamp", &v3Alarms::WatchFileLastDateStamp)
            .field("v3ALM:WatchFileLastTimeStamp", &v3Alarms::WatchFileLastTimeStamp)
            .field("v3ALM:WatchFileLastSize", &v3Alarms::WatchFileLastSize)
            .field("v3ALM:FgRunMinimised", &v3Alarms::FgRunMinimised)
            .field("v3ALM:FgUseRTFNote", &v3Alarms::FgUseRTFNote)
            .field("v3ALM:CommandLine", &v3Alarms::CommandLine)
            .field("v3ALM:AutoSnooze", &v3Alarms::AutoSnooze)
            .field("v3ALM:AutoSnoozePeriod", &v3Alarms::AutoSnoozePeriod)
            .field("v3ALM:RepeatSound", &v3Alarms::RepeatSound);
        // Uses the same three parts as the version 2.1 key, so an import can walk either file in
        // the same order. Two alarms with equal FgDone and date are ordered by AtTime, 30 before
        // 60.
        l.addKey(KEYNextZozodDateTime, {"v3ALM:FgDone", "v3ALM:NextZozodDate", "v3ALM:AtTime"}, false, true);
        // The relation below starts from this number, so it is also what an import needs to reach
        // the rich text of an alarm.
        l.addKey(KeyZozodNo, {"v3ALM:ZozodNo"}, true, true);
        // The pair names the alarm's field first and the note's field second. The note key
        // consists of that one field, so the note of alarm 12 is found by looking for 12 there.
        // Cascade takes the notes along when their alarm is deleted, which does not come up while
        // the imports only read.
        l.addRelation(v3ZozodRTF::layout(), v3ZozodRTF::KEYZozodNo, {{"v3ALM:ZozodNo", "v3ALR:ZozodNo"}},
                      store::DeleteRule::Cascade);
        return l;
    }();
    return layout;
}

// Depends on two more layouts, v4Backup and v4ZozodRTF, which are built during the first call if
// nobody asked for them before. Neither refers back to the alarms, and that has to stay so,
// because a circle of local statics cannot be initialised.
const store::RecordLayout<v4Alarms>& v4Alarms::layout() {
    static const auto layout = [] {
        store::RecordLayout<v4Alarms> l("v4Alarms", "v4ALM", "", 0);
        // The first 31 calls repeat the version 3.0 chain under the prefix v4ALM; the 19 after
        // RepeatSound are new. MaxZipSize is the only new member that needs its digits spelled
        // out, 7 and 1 as in its type. A field added to the struct but not to this chain would
        // stay at its initial value, since nothing ties it to the file.
        l.field("v4ALM:ZozodNo", &v4Alarms::ZozodNo)
            .field("v4ALM:FromDate", &v4Alarms::FromDate)
            .field("v4ALM:NextZozodDate", &v4Alarms::NextZozodDate)
            .field("v4ALM:ToDate", &v4Alarms::ToDate)
            .field("v4ALM:DaysOfWeek", &v4Alarms::DaysOfWeek, FieldKind::Decimal, 1, 0)
            .field("v4ALM:AtTime", &v4Alarms::AtTime)
            .field("v4ALM:RecurType", &v4Alarms::RecurType, FieldKind::Decimal, 3, 0)
            .field("v4ALM:RecurValue", &v4Alarms::RecurValue)
            .field("v4ALM:Note", &v4Alarms::Note)
            .field("v4ALM:Action", &v4Alarms::Action)
            .field("v4ALM:Parameters", &v4Alarms::Parameters)
            .field("v4ALM:WorkDirectory", &v4Alarms::WorkDirectory)
            .field("v4ALM:FgDone", &v4Alarms::FgDone)
            .field("v4ALM:SoundFile", &v4Alarms::SoundFile)
            .field("v4ALM:FgPlaySound", &v4Alarms::FgPlaySound)
            .field("v4ALM:FromTime", &v4Alarms::FromTime)
            .field("v4ALM:ToTime", &v4Alarms::ToTime)
            .field("v4ALM:SkipMissedAlarms", &v4Alarms::SkipMissedAlarms)
            .field("v4ALM:FgConditional", &v4Alarms::FgConditional)
            .field("v4ALM:WatchFile", &v4Alarms::WatchFile)
            .field("v4ALM:WatchFileCondition", &v4Alarms::WatchFileCondition)
            .field("v4ALM:WatchFileEnteredSize", &v4Alarms::WatchFileEnteredSize)
            .field("v4ALM:WatchFileLastDateStamp", &v4Alarms::WatchFileLastDateStamp)
            .field("v4ALM:WatchFileLastTimeStamp", &v4Alarms::WatchFileLastTimeStamp)
            .field("v4ALM:WatchFileLastSize", &v4Alarms::WatchFileLastSize)
            .field("v4ALM:FgRunMinimised", &v4Alarms::FgRunMinimised)
            .field("v4ALM:FgUseRTFNote", &v4Alarms::FgUseRTFNote)
            .field("v4ALM:CommandLine", &v4Alarms::CommandLine)
            .field("v4ALM:AutoSnooze", &v4Alarms::AutoSnooze)
            .field("v4ALM:AutoSnoozePeriod", &v4Alarms::AutoSnoozePeriod)
            .field("v4ALM:RepeatSound", &v4Alarms::RepeatSound)
            .field("v4ALM:RecurseSubDirectories", &v4Alarms::RecurseSubDirectories)
            .field("v4ALM:MaxZipSize", &v4Alarms::MaxZipSize, FieldKind::Decimal, 7, 1)
            .field("v4ALM:BackupType", &v4Alarms::BackupType)
            .field("v4ALM:volume", &v4Alarms::volume)
            .field("v4ALM:FTPProfileCode", &v4Alarms::FTPProfileCode)
            .field("v4ALM:FTPDestinationDirectory", &v4Alarms::FTPDestinationDirectory)
            .field("v4ALM:FTPFGDELETE", &v4Alarms::FTPFGDELETE)
            .field("v4ALM:FTPFgOverwriteExisting", &v4Alarms::FTPFgOverwriteExisting)
            .field("v4ALM:FTPTransferLessThanDaysOld", &v4Alarms::FTPTransferLessThanDaysOld)
            .field("v4ALM:FTPTransferFilesLessThanHoursOld", &v4Alarms::FTPTransferFilesLessThanHoursOld)
            .field("v4ALM:FTPTransferFilesLessThanMinsOld", &v4Alarms::FTPTransferFilesLessThanMinsOld)
            .field("v4ALM:FTPFileSpec", &v4Alarms::FTPFileSpec)
            .field("v4ALM:FTPFgUpload", &v4Alarms::FTPFgUpload)
            .field("v4ALM:BackgroundColour", &v4Alarms::BackgroundColour)
            .field("v4ALM:TextColour", &v4Alarms::TextColour)
            .field("v4ALM:TextTypeFace", &v4Alarms::TextTypeFace)
            .field("v4ALM:TextSize", &v4Alarms::TextSize)
            .field("v4ALM:TextCharSet", &v4Alarms::TextCharSet)
            .field("v4ALM:TextSyle", &v4Alarms::TextSyle);
        // The order is the one of the two earlier versions: FgDone, then date, then time. A row
        // with FgDone 1 therefore follows the last row with 0, however early its date is.
        l.addKey(KEYNextZozodDateTime, {"v4ALM:FgDone", "v4ALM:NextZozodDate", "v4ALM:AtTime"}, false, true);
        // Both relations below join on this number, so it must keep the same integer type as
        // ZozodNo in the two side files.
        l.addKey(KeyZozodNo, {"v4ALM:ZozodNo"}, true, true);
        // ZozodNo is the first part of the backup key, and it has to stay first for the relation
        // to find its rows. The two further parts, FgType and BackupSource, let one alarm have
        // several backup lines, which then lie next to each other.
        l.addRelation(v4Backup::layout(), v4Backup::KEYZozodNoSource, {{"v4ALM:ZozodNo", "v4BAC:ZozodNo"}},
                      store::DeleteRule::Cascade);
        // Joins the rich text in the same way as version 3.0, by a key that holds the number
        // alone. It is independent of the backup relation: nothing here demands that an alarm has
        // rows in either file.
        l.addRelation(v4ZozodRTF::layout(), v4ZozodRTF::KEYZozodNo, {{"v4ALM:ZozodNo", "v4ALR:ZozodNo"}},
                      store::DeleteRule::Cascade);
        return l;
    }();
    return layout;
}

// A log row carries the alarm's 26 fields under the same names plus LogDate, LogTime and LogDesc,
// 29 in all. It can thus be read without the alarm it came from, and no relation to v2Alarms is
// declared.
const store::RecordLayout<v2ZozodLog>& v2ZozodLog::layout() {
    static const auto layout = [] {
        store::RecordLayout<v2ZozodLog> l("v2ZozodLog", "v2ALOG", "", 0);
        // The three log fields do not stand at the end but after SkipMissedAlarms, the 18th field,
        // with FgConditional and the watch file fields behind them. Copying between alarm and log
        // therefore has to go by member and not by position.
        l.field("v2ALOG:ZozodNo", &v2ZozodLog::ZozodNo)
            .field("v2ALOG:FromDate", &v2ZozodLog::FromDate)
            .field("v2ALOG:NextZozodDate", &v2ZozodLog::NextZozodDate)
            .field("v2ALOG:ToDate", &v2ZozodLog::ToDate)
            .field("v2ALOG:DaysOfWeek", &v2ZozodLog::DaysOfWeek, FieldKind::Decimal, 1, 0)
            .field("v2ALOG:AtTime", &v2ZozodLog::AtTime)
            .field("v2ALOG:RecurType", &v2ZozodLog::RecurType, FieldKind::Decimal, 3, 0)
            .field("v2ALOG:RecurValue", &v2ZozodLog::RecurValue)
            .field("v2ALOG:Note", &v2ZozodLog::Note)
            .field("v2ALOG:Action", &v2ZozodLog::Action)
            .field("v2ALOG:Parameters", &v2ZozodLog::Parameters)
            .field("v2ALOG:WorkDirectory", &v2ZozodLog::WorkDirectory)
            .field("v2ALOG:FgDone", &v2ZozodLog::FgDone)
            .field("v2ALOG:SoundFile", &v2ZozodLog::SoundFile)
            .field("v2ALOG:FgPlaySound", &v2ZozodLog::FgPlaySound)
            .field("v2ALOG:FromTime", &v2ZozodLog::FromTime)
            .field("v2ALOG:ToTime", &v2ZozodLog::ToTime)
            .field("v2ALOG:SkipMissedAlarms", &v2ZozodLog::SkipMissedAlarms)
            .field("v2ALOG:LogDate", &v2ZozodLog::LogDate)
            .field("v2ALOG:LogTime", &v2ZozodLog::LogTime)
            .field("v2ALOG:LogDesc", &v2ZozodLog::LogDesc)
            .field("v2ALOG:FgConditional", &v2ZozodLog::FgConditional)
            .field("v2ALOG:WatchFile", &v2ZozodLog::WatchFile)
            .field("v2ALOG:WatchFileCondition", &v2ZozodLog::WatchFileCondition)
            .field("v2ALOG:WatchFileEnteredSize", &v2ZozodLog::WatchFileEnteredSize)
            .field("v2ALOG:WatchFileLastDateStamp", &v2ZozodLog::WatchFileLastDateStamp)
            .field("v2ALOG:WatchFileLastTimeStamp", &v2ZozodLog::WatchFileLastTimeStamp)
            .field("v2ALOG:WatchFileLastSize", &v2ZozodLog::WatchFileLastSize)
            .field("v2ALOG:FgRunMinimised", &v2ZozodLog::FgRunMinimised);
        // The leading minus turns the order of a part around, so the newest entry comes first.
        // Entries at (100, 50), (100, 20) and (99, 80) come in that sequence: later date first,
        // and within one date the later time.
        l.addKey(KEYLogDateLogTime, {"-v2ALOG:LogDate", "-v2ALOG:LogTime"}, false, true);
        // Groups the entries by alarm number, which has no minus and so rises, and puts the newest
        // first within each number. The entries of alarm 7 stand before those of alarm 8, even if
        // the latter are more recent.
        l.addKey(KEYTaskNoLogDateLogTime, {"v2ALOG:ZozodNo", "-v2ALOG:LogDate", "-v2ALOG:LogTime"}, false,
                 true);
        return l;
    }();
    return layout;
}

// Registers the same 29 field names as the version 2.1 log, apart from the prefix. The five fields
// that version 3.0 added to the alarms are not logged, so an import cannot get a CommandLine or a
// snooze setting from this file.
const store::RecordLayout<V3ZozodLog>& V3ZozodLog::layout() {
    static const auto layout = [] {
        store::RecordLayout<V3ZozodLog> l("V3ZozodLog", "V3ALOG", "", 0);
        // The prefix has a capital V here, unlike v3ALM of the alarms. The key parts below repeat
        // that spelling and have to go on doing so.
        l.field("V3ALOG:ZozodNo", &V3ZozodLog::ZozodNo)
            .field("V3ALOG:FromDate", &V3ZozodLog::FromDate)
            .field("V3ALOG:NextZozodDate", &V3ZozodLog::NextZozodDate)
            .field("V3ALOG:ToDate", &V3ZozodLog::ToDate)
            .field("V3ALOG:DaysOfWeek", &V3ZozodLog::DaysOfWeek, FieldKind::Decimal, 1, 0)
            .field("V3ALOG:AtTime", &V3ZozodLog::AtTime)
            .field("V3ALOG:RecurType", &V3ZozodLog::RecurType, FieldKind::Decimal, 3, 0)
            .field("V3ALOG:RecurValue", &V3ZozodLog::RecurValue)
            .field("V3ALOG:Note", &V3ZozodLog::Note)
            .field("V3ALOG:Action", &V3ZozodLog::Action)
            .field("V3ALOG:Parameters", &V3ZozodLog::Parameters)
            .field("V3ALOG:WorkDirectory", &V3ZozodLog::WorkDirectory)
            .field("V3ALOG:FgDone", &V3ZozodLog::FgDone)
            .field("V3ALOG:SoundFile", &V3ZozodLog::SoundFile)
            .field("V3ALOG:FgPlaySound", &V3ZozodLog::FgPlaySound)
            .field("V3ALOG:FromTime", &V3ZozodLog::FromTime)
            .field("V3ALOG:ToTime", &V3ZozodLog::ToTime)
            .field("V3ALOG:SkipMissedAlarms", &V3ZozodLog::SkipMissedAlarms)
            .field("V3ALOG:LogDate", &V3ZozodLog::LogDate)
            .field("V3ALOG:LogTime", &V3ZozodLog::LogTime)
            .field("V3ALOG:LogDesc", &V3ZozodLog::LogDesc)
            .field("V3ALOG:FgConditional", &V3ZozodLog::FgConditional)
            .field("V3ALOG:WatchFile", &V3ZozodLog::WatchFile)
            .field("V3ALOG:WatchFileCondition", &V3ZozodLog::WatchFileCondition)
            .field("V3ALOG:WatchFileEnteredSize", &V3ZozodLog::WatchFileEnteredSize)
            .field("V3ALOG:WatchFileLastDateStamp", &V3ZozodLog::WatchFileLastDateStamp)
            .field("V3ALOG:WatchFileLastTimeStamp", &V3ZozodLog::WatchFileLastTimeStamp)
            .field("V3ALOG:WatchFileLastSize", &V3ZozodLog::WatchFileLastSize)
            .field("V3ALOG:FgRunMinimised", &V3ZozodLog::FgRunMinimised);
        // Runs through the whole log from the newest entry to the oldest, whichever alarm an entry
        // belongs to.
        l.addKey(KEYLogDateLogTime, {"-V3ALOG:LogDate", "-V3ALOG:LogTime"}, false, true);
        // Serves to read the history of one alarm: after the number is fixed, the first entry met
        // is its latest.
        l.addKey(KEYTaskNoLogDateLogTime, {"V3ALOG:ZozodNo", "-V3ALOG:LogDate", "-V3ALOG:LogTime"}, false,
                 true);
        return l;
    }();
    return layout;
}

// Registers 46 fields: the 50 of v4Alarms without seven that are not logged, plus the three log
// fields. Code that copies a logged alarm into an alarm record has to get those seven from
// elsewhere or leave them at their initial values.
const store::RecordLayout<V4ZozodLog>& V4ZozodLog::layout() {
    static const auto layout = [] {
        store::RecordLayout<V4ZozodLog> l("V4ZozodLog", "V4ALOG", "", 0);
        // Two gaps set this chain apart from v4Alarms. FgUseRTFNote is left out between
        // FgRunMinimised and CommandLine, and the chain ends at FTPFgUpload, so the six colour and
        // text fields are missing as well. The log date, time and description keep their place
        // after SkipMissedAlarms, as in the earlier logs.
        l.field("V4ALOG:ZozodNo", &V4ZozodLog::ZozodNo)
            .field("V4ALOG:FromDate", &V4ZozodLog::FromDate)
            .field("V4ALOG:NextZozodDate", &V4ZozodLog::NextZozodDate)
            .field("V4ALOG:ToDate", &V4ZozodLog::ToDate)
            .field("V4ALOG:DaysOfWeek", &V4ZozodLog::DaysOfWeek, FieldKind::Decimal, 1, 0)
            .field("V4ALOG:AtTime", &V4ZozodLog::AtTime)
            .field("V4ALOG:RecurType", &V4ZozodLog::RecurType, FieldKind::Decimal, 3, 0)
            .field("V4ALOG:RecurValue", &V4ZozodLog::RecurValue)
            .field("V4ALOG:Note", &V4ZozodLog::Note)
            .field("V4ALOG:Action", &V4ZozodLog::Action)
            .field("V4ALOG:Parameters", &V4ZozodLog::Parameters)
            .field("V4ALOG:WorkDirectory", &V4ZozodLog::WorkDirectory)
            .field("V4ALOG:FgDone", &V4ZozodLog::FgDone)
            .field("V4ALOG:SoundFile", &V4ZozodLog::SoundFile)
            .field("V4ALOG:FgPlaySound", &V4ZozodLog::FgPlaySound)
            .field("V4ALOG:FromTime", &V4ZozodLog::FromTime)
            .field("V4ALOG:ToTime", &V4ZozodLog::ToTime)
            .field("V4ALOG:SkipMissedAlarms", &V4ZozodLog::SkipMissedAlarms)
            .field("V4ALOG:LogDate", &V4ZozodLog::LogDate)
            .field("V4ALOG:LogTime", &V4ZozodLog::LogTime)
            .field("V4ALOG:LogDesc", &V4ZozodLog::LogDesc)
            .field("V4ALOG:FgConditional", &V4ZozodLog::FgConditional)
            .field("V4ALOG:WatchFile", &V4ZozodLog::WatchFile)
            .field("V4ALOG:WatchFileCondition", &V4ZozodLog::WatchFileCondition)
            .field("V4ALOG:WatchFileEnteredSize", &V4ZozodLog::WatchFileEnteredSize)
            .field("V4ALOG:WatchFileLastDateStamp", &V4ZozodLog::WatchFileLastDateStamp)
            .field("V4ALOG:WatchFileLastTimeStamp", &V4ZozodLog::WatchFileLastTimeStamp)
            .field("V4ALOG:WatchFileLastSize", &V4ZozodLog::WatchFileLastSize)
            .field("V4ALOG:FgRunMinimised", &V4ZozodLog::FgRunMinimised)
            .field("V4ALOG:CommandLine", &V4ZozodLog::CommandLine)
            .field("V4ALOG:AutoSnooze", &V4ZozodLog::AutoSnooze)
            .field("V4ALOG:AutoSnoozePeriod", &V4ZozodLog::AutoSnoozePeriod)
            .field("V4ALOG:RepeatSound", &V4ZozodLog::RepeatSound)
            .field("V4ALOG:RecurseSubDirectories", &V4ZozodLog::RecurseSubDirectories)
            .field("V4ALOG:MaxZipSize", &V4ZozodLog::MaxZipSize, FieldKind::Decimal, 7, 1)
            .field("V4ALOG:BackupType", &V4ZozodLog::BackupType)
            .field("V4ALOG:volume", &V4ZozodLog::volume)
            .field("V4ALOG:FTPProfileCode", &V4ZozodLog::FTPProfileCode)
            .field("V4ALOG:FTPDestinationDirectory", &V4ZozodLog::FTPDestinationDirectory)
            .field("V4ALOG:FTPFGDELETE", &V4ZozodLog::FTPFGDELETE)
            .field("V4ALOG:FTPFgOverwriteExisting", &V4ZozodLog::FTPFgOverwriteExisting)
            .field("V4ALOG:FTPTransferLessThanDaysOld", &V4ZozodLog::FTPTransferLessThanDaysOld)
            .field("V4ALOG:FTPTransferFilesLessThanHoursOld", &V4ZozodLog::FTPTransferFilesLessThanHoursOld)
            .field("V4ALOG:FTPTransferFilesLessThanMinsOld", &V4ZozodLog::FTPTransferFilesLessThanMinsOld)
            .field("V4ALOG:FTPFileSpec", &V4ZozodLog::FTPFileSpec)
            .field("V4ALOG:FTPFgUpload", &V4ZozodLog::FTPFgUpload);
        // Both parts carry the minus. With it on the date alone, the days would run backwards but
        // the entries within a day forwards.
        l.addKey(KEYLogDateLogTime, {"-V4ALOG:LogDate", "-V4ALOG:LogTime"}, false, true);
        // Same parts and directions as in the two earlier logs, so one way of walking an alarm's
        // history fits the three versions.
        l.addKey(KEYTaskNoLogDateLogTime, {"V4ALOG:ZozodNo", "-V4ALOG:LogDate", "-V4ALOG:LogTime"}, false,
                 true);
        return l;
    }();
    return layout;
}

// Called by v3Alarms::layout() while that layout is being built, so it must not refer to the
// alarms itself. The link between the two is declared on the alarm's side only.
const store::RecordLayout<v3ZozodRTF>& v3ZozodRTF::layout() {
    static const auto layout = [] {
        store::RecordLayout<v3ZozodRTF> l("v3ZozodRTF", "v3ALR", "", 0);
        l.field("v3ALR:ZozodNo", &v3ZozodRTF::ZozodNo).field("v3ALR:MemoStr", &v3ZozodRTF::MemoStr);
        // The relation from v3Alarms looks rows up through this key, so its one part has to remain
        // the alarm number.
        l.addKey(KEYZozodNo, {"v3ALR:ZozodNo"}, false, true);
        return l;
    }();
    return layout;
}

// Same two fields as the version 3.0 layout; the longer text shows only in the member type,
// Memo<8000> against Memo<2000>. It is a separate layout because the length is part of the record
// type.
const store::RecordLayout<v4ZozodRTF>& v4ZozodRTF::layout() {
    static const auto layout = [] {
        store::RecordLayout<v4ZozodRTF> l("v4ZozodRTF", "v4ALR", "", 0);
        l.field("v4ALR:ZozodNo", &v4ZozodRTF::ZozodNo).field("v4ALR:MemoStr", &v4ZozodRTF::MemoStr);
        // Holds the number alone, as the relation in v4Alarms::layout() expects.
        l.addKey(KEYZozodNo, {"v4ALR:ZozodNo"}, false, true);
        return l;
    }();
    return layout;
}

// Child side of the backup relation in v4Alarms::layout(), built from there when that runs first.
// It names no parent, which keeps the two from waiting on each other.
const store::RecordLayout<v4Backup>& v4Backup::layout() {
    static const auto layout = [] {
        store::RecordLayout<v4Backup> l("v4Backup", "v4BAC", "", 0);
        // FgType is registered after BackupSource, while the key below puts it before: the order
        // of the fields and the order of the key parts are independent.
        l.field("v4BAC:ZozodNo", &v4Backup::ZozodNo)
            .field("v4BAC:BackupSource", &v4Backup::BackupSource)
            .field("v4BAC:FgType", &v4Backup::FgType, FieldKind::Decimal, 3, 0);
        // Within one alarm the lines are sorted by FgType and then by source. For alarm 5, a line
        // of type 1 with source "Z" comes before a line of type 2 with source "A".
        l.addKey(KEYZozodNoSource, {"v4BAC:ZozodNo", "v4BAC:FgType", "v4BAC:BackupSource"}, false, true);
        return l;
    }();
    return layout;
}

// Stands on its own: neither this layout nor v4Alarms declares a relation between profiles and
// alarms. An import that needs the profile of an alarm has to look it up by code.
const store::RecordLayout<v4FTPProfiles>& v4FTPProfiles::layout() {
    static const auto layout = [] {
        store::RecordLayout<v4FTPProfiles> l("v4FTPProfiles", "v4PRO", "", 0);
        // No lengths or kinds are passed, so the member types decide how a field is read,
        // including the Secret type of Password.
        l.field("v4PRO:ProfileCode", &v4FTPProfiles::ProfileCode)
            .field("v4PRO:Desc", &v4FTPProfiles::Desc)
            .field("v4PRO:Hostname", &v4FTPProfiles::Hostname)
            .field("v4PRO:Port", &v4FTPProfiles::Port)
            .field("v4PRO:Username", &v4FTPProfiles::Username)
            .field("v4PRO:Password", &v4FTPProfiles::Password)
            .field("v4PRO:DefaultFolder", &v4FTPProfiles::DefaultFolder);
        // The direct way from a profile code to its row.
        l.addKey(KEYProfileCode, {"v4PRO:ProfileCode"}, true, true);
        // Orders the profiles by description. The code is added as a second part so that two
        // profiles with equal descriptions still have a fixed order, 3 before 4.
        l.addKey(KEYDescProfileCode, {"v4PRO:Desc", "v4PRO:ProfileCode"}, false, true);
        return l;
    }();
    return layout;
}
