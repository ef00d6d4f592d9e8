// The records, keys, relations, value checks and priming of the alarm side's files.
#include "data/Alarms.h"
#include "data/Backup.h"
#include "data/CheckMessages.h"
#include "data/FTPProfiles.h"
#include "data/PrimingDefaults.h"
#include "data/RecTypeLookup.h"
#include "data/RecTypes.h"
#include "data/ZozodLog.h"
#include "data/ZozodRTF.h"
#include "data/ZozodWeb.h"
#include "data/ftpdata.h"
#include "platform/store/RecordLayout.h"

using store::FieldKind;

// The lambda runs once, on the first call; C++ makes other threads wait until the static is built,
// and later calls return the same object. Callers may therefore keep the reference. Building this
// layout also builds those of ZozodWeb, Backup and ZozodRTF, because the relations below ask for
// them.
const store::RecordLayout<Alarms>& Alarms::layout() {
    static const auto layout = [] {
        // File name, field prefix, disk name and structure version, in that order. The prefix is
        // the one that every label below starts with.
        store::RecordLayout<Alarms> l("Alarms", "ALM", "ALARMS", 17);
        // Each call ties a label to a member. Keys, relations and checks name a field by this
        // label, and the compiler cannot catch a misspelt string. The digits given for a Decimal
        // repeat those of its type in Alarms.h, so MaxZipSize, a Decimal<7, 1>, has 7, 1 here; the
        // two must change together. DaysOfWeek gives the digits of one of its seven elements.
        l.field("ALM:ZozodNo", &Alarms::ZozodNo)
            .field("ALM:FromDate", &Alarms::FromDate)
            .field("ALM:NextZozodDate", &Alarms::NextZozodDate)
            .field("ALM:ToDate", &Alarms::ToDate)
            .field("ALM:DaysOfWeek", &Alarms::DaysOfWeek, FieldKind::Decimal, 1, 0)
            .field("ALM:AtTime", &Alarms::AtTime)
            .field("ALM:RecurType", &Alarms::RecurType, FieldKind::Decimal, 3, 0)
            .field("ALM:RecurValue", &Alarms::RecurValue)
            .field("ALM:Note", &Alarms::Note)
            .field("ALM:Action", &Alarms::Action)
            .field("ALM:Parameters", &Alarms::Parameters)
            .field("ALM:WorkDirectory", &Alarms::WorkDirectory)
            .field("ALM:FgDone", &Alarms::FgDone)
            .field("ALM:SoundFile", &Alarms::SoundFile)
            .field("ALM:FgPlaySound", &Alarms::FgPlaySound)
            .field("ALM:FromTime", &Alarms::FromTime)
            .field("ALM:ToTime", &Alarms::ToTime)
            .field("ALM:SkipMissedAlarms", &Alarms::SkipMissedAlarms)
            .field("ALM:FgConditional", &Alarms::FgConditional)
            .field("ALM:WatchFile", &Alarms::WatchFile)
            .field("ALM:WatchFileCondition", &Alarms::WatchFileCondition)
            .field("ALM:WatchFileEnteredSize", &Alarms::WatchFileEnteredSize, FieldKind::Decimal, 21, 0)
            .field("ALM:WatchFileLastDateStamp", &Alarms::WatchFileLastDateStamp)
            .field("ALM:WatchFileLastTimeStamp", &Alarms::WatchFileLastTimeStamp)
            .field("ALM:WatchFileLastSize", &Alarms::WatchFileLastSize, FieldKind::Decimal, 21, 0)
            .field("ALM:FgRunMinimised", &Alarms::FgRunMinimised)
            .field("ALM:FgUseRTFNote", &Alarms::FgUseRTFNote)
            .field("ALM:CommandLine", &Alarms::CommandLine)
            .field("ALM:AutoSnooze", &Alarms::AutoSnooze)
            .field("ALM:AutoSnoozePeriod", &Alarms::AutoSnoozePeriod)
            .field("ALM:RepeatSound", &Alarms::RepeatSound)
            .field("ALM:RecurseSubDirectories", &Alarms::RecurseSubDirectories)
            .field("ALM:MaxZipSize", &Alarms::MaxZipSize, FieldKind::Decimal, 7, 1)
            .field("ALM:BackupType", &Alarms::BackupType)
            .field("ALM:volume", &Alarms::volume)
            .field("ALM:FTPProfileCode", &Alarms::FTPProfileCode)
            .field("ALM:FTPDestinationDirectory", &Alarms::FTPDestinationDirectory)
            .field("ALM:FTPFgSourceActionAfterTransfer", &Alarms::FTPFgSourceActionAfterTransfer)
            .field("ALM:FTPAppendToSourceAfterTransfer", &Alarms::FTPAppendToSourceAfterTransfer)
            .field("ALM:FTPFgOverwriteExisting", &Alarms::FTPFgOverwriteExisting)
            .field("ALM:FTPTransferLessThanDaysOld", &Alarms::FTPTransferLessThanDaysOld)
            .field("ALM:FTPTransferFilesLessThanHoursOld", &Alarms::FTPTransferFilesLessThanHoursOld)
            .field("ALM:FTPTransferFilesLessThanMinsOld", &Alarms::FTPTransferFilesLessThanMinsOld)
            .field("ALM:FTPFileSpec", &Alarms::FTPFileSpec)
            .field("ALM:FTPFgUpload", &Alarms::FTPFgUpload)
            .field("ALM:BackgroundColour", &Alarms::BackgroundColour)
            .field("ALM:TextColour", &Alarms::TextColour)
            .field("ALM:TextTypeFace", &Alarms::TextTypeFace)
            .field("ALM:TextSize", &Alarms::TextSize)
            .field("ALM:TextCharSet", &Alarms::TextCharSet)
            .field("ALM:TextSyle", &Alarms::TextSyle)
            .field("ALM:WallpaperSkin", &Alarms::WallpaperSkin)
            .field("ALM:WallpaperProperty", &Alarms::WallpaperProperty)
            .field("ALM:SnoozedCount", &Alarms::SnoozedCount)
            .field("ALM:Transparency", &Alarms::Transparency)
            .field("ALM:FlashPopUp", &Alarms::FlashPopUp)
            .field("ALM:ImportedZozodNo", &Alarms::ImportedZozodNo)
            .field("ALM:ActionDesc", &Alarms::ActionDesc)
            .field("ALM:RecurrenceDesc", &Alarms::RecurrenceDesc)
            .field("ALM:LastWindowHeight", &Alarms::LastWindowHeight)
            .field("ALM:LastWindowWidth", &Alarms::LastWindowWidth)
            .field("ALM:OnOrAfterDayNumber", &Alarms::OnOrAfterDayNumber)
            .field("ALM:FgPopUpNote", &Alarms::FgPopUpNote);
        // FgDone leads, so alarms with 0 there stand together, ordered by date and then by time.
        // Among them, an alarm for day 81819 comes before one for day 81820, whatever their times.
        l.addKey(KEYNextZozodDateTime, {"ALM:FgDone", "ALM:NextZozodDate", "ALM:AtTime"}, false, true);
        // The one unique key of this file, and the number by which web page, backup lines and
        // formatted note find their alarm.
        l.addKey(KeyZozodNo, {"ALM:ZozodNo"}, true, true, 1);
        // Not unique, since ImportedZozodNo starts at 0 and many alarms may keep that value.
        l.addKey(KeyImportedZozodNo, {"ALM:ImportedZozodNo"}, false, true);
        // Each pair links the alarm's field to the child's field, which must be the leading part
        // of the child key named here. Cascade matters because numbers are given as highest plus
        // one: if alarm 7 is the highest and is deleted, the next alarm is 7 again and would
        // inherit any records left behind.
        l.addRelation(ZozodWeb::layout(), ZozodWeb::KEYZozodNo, {{"ALM:ZozodNo", "ALW:ALARMNO"}},
                      store::DeleteRule::Cascade);
        // An alarm can own many backup lines, as this child key is not unique; the web page and
        // the note have unique keys and so at most one record each.
        l.addRelation(Backup::layout(), Backup::KEYZozodNoSource, {{"ALM:ZozodNo", "BAC:ZozodNo"}},
                      store::DeleteRule::Cascade);
        l.addRelation(ZozodRTF::layout(), ZozodRTF::KEYZozodNo, {{"ALM:ZozodNo", "ALR:ZozodNo"}},
                      store::DeleteRule::Cascade);
        // Valid codes are decided by recTypeExists when the check runs, not by a range fixed here,
        // so this check depends on the RecTypes data being there.
        l.check({"ALM:RecurType", store::CheckKind::Lookup, checks::kRecTypesFile,
                 [](const Alarms& a) { return recTypeExists(a.RecurType); }});
        // The number is the highest valid code, not the count of texts: kActions lists thirteen,
        // from 0 for 'Pop Up Message' to 12 for 'Open Web Page'.
        l.check(store::listCheck("ALM:Action", &Alarms::Action, 12, checks::kActions));
        l.check(store::dateCheck("ALM:FromDate", &Alarms::FromDate));
        l.check(store::dateCheck("ALM:NextZozodDate", &Alarms::NextZozodDate));
        l.check(store::dateCheck("ALM:ToDate", &Alarms::ToDate));
        l.check(store::timeCheck("ALM:AtTime", &Alarms::AtTime));
        l.check(store::timeCheck("ALM:FromTime", &Alarms::FromTime));
        l.check(store::timeCheck("ALM:ToTime", &Alarms::ToTime));
        // Nine texts, so 8 is the last code, 'Folder Has Changed'.
        l.check(store::listCheck("ALM:WatchFileCondition", &Alarms::WatchFileCondition, 8,
                                 checks::kWatchFileConditions));
        // The field counts minutes, so the upper limit is 83 hours and 20 minutes. 0 has to stay
        // valid because it means never.
        l.check(store::rangeCheck("ALM:AutoSnooze", &Alarms::AutoSnooze, 0, 5000, checks::kSnoozeRange));
        l.check(store::rangeCheck("ALM:AutoSnoozePeriod", &Alarms::AutoSnoozePeriod, 0, 5000,
                                  checks::kSnoozeRange));
        l.check(store::listCheck("ALM:BackupType", &Alarms::BackupType, 3, checks::kBackupTypes));
        l.check(store::rangeCheck("ALM:volume", &Alarms::volume, 0, 100, checks::kPercentRange));
        // Codes 0 to 4 for five texts; 4 is 'Move It To Another Folder'.
        l.check(store::listCheck("ALM:FTPFgSourceActionAfterTransfer",
                                 &Alarms::FTPFgSourceActionAfterTransfer, 4, checks::kSourceActions));
        // The text stands here and not in CheckMessages.h because the log words the same three
        // codes differently. Code 2 is 'Overwrite Only If Newer' here and 'Only If Newer' there.
        l.check(store::listCheck("ALM:FTPFgOverwriteExisting", &Alarms::FTPFgOverwriteExisting, 2,
                                 "'Never Overwrite','Always Overwrite','Overwrite Only If Newer'"));
        l.check(store::listCheck("ALM:FTPFgUpload", &Alarms::FTPFgUpload, 1, checks::kUploadDownload));
        // 0 is stretched, 1 tiled and 2 centered.
        l.check(store::listCheck("ALM:WallpaperProperty", &Alarms::WallpaperProperty, 2,
                                 "'Stretched','Tiled','Centered'"));
        // The member is a signed 16-bit number, so the lower bound does real work here. FlashPopUp
        // below is unsigned, and only its upper bound can fail.
        l.check(store::rangeCheck("ALM:Transparency", &Alarms::Transparency, 0, 255, "0 .. 255"));
        l.check(store::rangeCheck("ALM:FlashPopUp", &Alarms::FlashPopUp, 0, 500, "0 .. 500"));
        // 0 is accepted beside the real days of a month, as it is the value the field starts with.
        l.check(store::rangeCheck("ALM:OnOrAfterDayNumber", &Alarms::OnOrAfterDayNumber, 0, 31,
                                  checks::kDayOfMonthRange));
        // Registered here but run when a record is primed, so popUpNoteColor() is asked each time
        // and not once when the layout is built. A new alarm starts as an upload.
        l.priming([](Alarms& a) {
            a.FTPFgUpload = 0;
            a.BackgroundColour = popUpNoteColor();
        });
        return l;
    }();
    return layout;
}

// Alarms::layout() calls this function while its own static is still being built. A call from here
// back to Alarms::layout() would enter that initialisation again, which C++ leaves undefined, so
// the relation is declared on the alarm's side only. The same holds for ZozodWeb and Backup.
const store::RecordLayout<ZozodRTF>& ZozodRTF::layout() {
    static const auto layout = [] {
        store::RecordLayout<ZozodRTF> l("ZozodRTF", "ALR", "ALARMRTF", 0);
        l.field("ALR:ZozodNo", &ZozodRTF::ZozodNo).field("ALR:MemoStr", &ZozodRTF::MemoStr);
        l.addKey(KEYZozodNo, {"ALR:ZozodNo"}, true, true); // one note per alarm
        return l;
    }();
    return layout;
}

const store::RecordLayout<ZozodWeb>& ZozodWeb::layout() {
    static const auto layout = [] {
        store::RecordLayout<ZozodWeb> l("ZozodWeb", "ALW", "ALARMWEB", 0);
        l.field("ALW:ALARMNO", &ZozodWeb::ALARMNO).field("ALW:WEBPAGEADDRESS", &ZozodWeb::WEBPAGEADDRESS);
        // Unique, so an alarm has at most one web page record. The alarm's number is called
        // ALARMNO in this file, which is why the relation in Alarms pairs two differently named
        // fields.
        l.addKey(KEYZozodNo, {"ALW:ALARMNO"}, true, true);
        return l;
    }();
    return layout;
}

const store::RecordLayout<Backup>& Backup::layout() {
    static const auto layout = [] {
        store::RecordLayout<Backup> l("Backup", "BAC", "BACKUP", 1);
        l.field("BAC:ZozodNo", &Backup::ZozodNo)
            .field("BAC:BackupSource", &Backup::BackupSource)
            .field("BAC:FgType", &Backup::FgType, FieldKind::Decimal, 3, 0);
        // Despite the key's name, the type comes before the source. The lines of one alarm
        // therefore list all includes (0) first and then all excludes (1), each group ordered by
        // source. The cascade from Alarms goes through this key and needs BAC:ZozodNo to stay in
        // front.
        l.addKey(KEYZozodNoSource, {"BAC:ZozodNo", "BAC:FgType", "BAC:BackupSource"}, false, true);
        // Here the source comes before the type, so an include and an exclude line for the same
        // source stand next to each other. Neither key is unique, so the keys do not stop the same
        // line from being stored twice.
        l.addKey(KEYZozodNoSourceType, {"BAC:ZozodNo", "BAC:BackupSource", "BAC:FgType"}, false, true);
        // Three digits would hold up to 999, but only 0 and 1 pass.
        l.check(store::listCheck("BAC:FgType", &Backup::FgType, 1, checks::kIncludeExclude));
        return l;
    }();
    return layout;
}

const store::RecordLayout<ftpdata>& ftpdata::layout() {
    static const auto layout = [] {
        store::RecordLayout<ftpdata> l("ftpdata", "FTP", "FTPDATA", 0);
        l.field("FTP:ZozodNo", &ftpdata::ZozodNo)
            .field("FTP:FtpSource", &ftpdata::FtpSource)
            .field("FTP:FgType", &ftpdata::FgType, FieldKind::Decimal, 3, 0);
        // Same order as the first Backup key: within an alarm, the includes come before the
        // excludes, then by source. Repeated lines are accepted here too.
        l.addKey(KEYZozodSourceType, {"FTP:ZozodNo", "FTP:FgType", "FTP:FtpSource"}, false, true);
        l.check(store::listCheck("FTP:FgType", &ftpdata::FgType, 1, checks::kIncludeExclude));
        return l;
    }();
    return layout;
}

const store::RecordLayout<FTPProfiles>& FTPProfiles::layout() {
    static const auto layout = [] {
        store::RecordLayout<FTPProfiles> l("FTPProfiles", "PRO", "FTPPROFI", 1);
        l.field("PRO:ProfileCode", &FTPProfiles::ProfileCode)
            .field("PRO:Desc", &FTPProfiles::Desc)
            .field("PRO:Hostname", &FTPProfiles::Hostname)
            .field("PRO:Port", &FTPProfiles::Port)
            .field("PRO:Username", &FTPProfiles::Username)
            .field("PRO:Password", &FTPProfiles::Password)
            .field("PRO:DefaultFolder", &FTPProfiles::DefaultFolder)
            .field("PRO:fgPassive", &FTPProfiles::fgPassive);
        // Alarms store this code in FTPProfileCode, so it must lead to one profile only.
        l.addKey(KEYProfileCode, {"PRO:ProfileCode"}, true, true);
        // Descriptions may repeat; the code then settles the order. Two profiles called "Office"
        // with codes 3 and 8 are read as 3, then 8.
        l.addKey(KEYDescProfileCode, {"PRO:Desc", "PRO:ProfileCode"}, false, true);
        // ProfileCode starts at 0, so a new profile fails this check until it is given a code. It
        // also means that an alarm whose FTPProfileCode is still 0 matches no valid profile.
        l.check(store::lowerBoundCheck("PRO:ProfileCode", &FTPProfiles::ProfileCode, 1, "1"));
        // 21 is the standard FTP control port; without this, Port would keep the 0 it starts with.
        l.priming([](FTPProfiles& p) {
            p.Port = 21;
            p.DefaultFolder = "/";
        });
        return l;
    }();
    return layout;
}

const store::RecordLayout<RecTypes>& RecTypes::layout() {
    static const auto layout = [] {
        store::RecordLayout<RecTypes> l("RecTypes", "REC", "RECTYPES", 3);
        l.field("REC:RECTYPECODE", &RecTypes::RECTYPECODE).field("REC:RECDESC", &RecTypes::RECDESC);
        // Unique, so the code that an alarm or a log entry keeps in RecurType stands for a single
        // description.
        l.addKey(KeyRecType, {"REC:RECTYPECODE"}, true, false);
        return l;
    }();
    return layout;
}

// The log repeats many of the alarm's fields under the same names and adds its own date, time and
// description. It is not among the relations declared in Alarms::layout(), so the cascade of a
// deleted alarm does not reach its log entries.
const store::RecordLayout<ZozodLog>& ZozodLog::layout() {
    static const auto layout = [] {
        store::RecordLayout<ZozodLog> l("ZozodLog", "ALOG", "ALARMLOG", 12);
        // The digits of the Decimal fields equal those in Alarms::layout(), for instance 21, 0 for
        // the file sizes. Keep both in step, so that a value which fits the alarm also fits its
        // log entry. Colours, text style, wallpaper and window size have no field here.
        l.field("ALOG:ZozodNo", &ZozodLog::ZozodNo)
            .field("ALOG:FromDate", &ZozodLog::FromDate)
            .field("ALOG:NextZozodDate", &ZozodLog::NextZozodDate)
            .field("ALOG:ToDate", &ZozodLog::ToDate)
            .field("ALOG:DaysOfWeek", &ZozodLog::DaysOfWeek, FieldKind::Decimal, 1, 0)
            .field("ALOG:AtTime", &ZozodLog::AtTime)
            .field("ALOG:RecurType", &ZozodLog::RecurType, FieldKind::Decimal, 3, 0)
            .field("ALOG:RecurValue", &ZozodLog::RecurValue)
            .field("ALOG:Note", &ZozodLog::Note)
            .field("ALOG:Action", &ZozodLog::Action)
            .field("ALOG:Parameters", &ZozodLog::Parameters)
            .field("ALOG:WorkDirectory", &ZozodLog::WorkDirectory)
            .field("ALOG:FgDone", &ZozodLog::FgDone)
            .field("ALOG:SoundFile", &ZozodLog::SoundFile)
            .field("ALOG:FgPlaySound", &ZozodLog::FgPlaySound)
            .field("ALOG:FromTime", &ZozodLog::FromTime)
            .field("ALOG:ToTime", &ZozodLog::ToTime)
            .field("ALOG:SkipMissedAlarms", &ZozodLog::SkipMissedAlarms)
            .field("ALOG:LogDate", &ZozodLog::LogDate)
            .field("ALOG:LogTime", &ZozodLog::LogTime)
            .field("ALOG:LogDesc", &ZozodLog::LogDesc)
            .field("ALOG:FgConditional", &ZozodLog::FgConditional)
            .field("ALOG:WatchFile", &ZozodLog::WatchFile)
            .field("ALOG:WatchFileCondition", &ZozodLog::WatchFileCondition)
            .field("ALOG:WatchFileEnteredSize", &ZozodLog::WatchFileEnteredSize, FieldKind::Decimal, 21, 0)
            .field("ALOG:WatchFileLastDateStamp", &ZozodLog::WatchFileLastDateStamp)
            .field("ALOG:WatchFileLastTimeStamp", &ZozodLog::WatchFileLastTimeStamp)
            .field("ALOG:WatchFileLastSize", &ZozodLog::WatchFileLastSize, FieldKind::Decimal, 21, 0)
            .field("ALOG:FgRunMinimised", &ZozodLog::FgRunMinimised)
            .field("ALOG:CommandLine", &ZozodLog::CommandLine)
            .field("ALOG:AutoSnooze", &ZozodLog::AutoSnooze)
            .field("ALOG:AutoSnoozePeriod", &ZozodLog::AutoSnoozePeriod)
            .field("ALOG:RepeatSound", &ZozodLog::RepeatSound)
            .field("ALOG:RecurseSubDirectories", &ZozodLog::RecurseSubDirectories)
            .field("ALOG:MaxZipSize", &ZozodLog::MaxZipSize, FieldKind::Decimal, 7, 1)
            .field("ALOG:BackupType", &ZozodLog::BackupType)
            .field("ALOG:volume", &ZozodLog::volume)
            .field("ALOG:FTPProfileCode", &ZozodLog::FTPProfileCode)
            .field("ALOG:FTPDestinationDirectory", &ZozodLog::FTPDestinationDirectory)
            .field("ALOG:FTPFgSourceActionAfterTransfer", &ZozodLog::FTPFgSourceActionAfterTransfer)
            .field("ALOG:FTPAppendToSourceAfterTransfer", &ZozodLog::FTPAppendToSourceAfterTransfer)
            .field("ALOG:FTPFgOverwriteExisting", &ZozodLog::FTPFgOverwriteExisting)
            .field("ALOG:FTPTransferLessThanDaysOld", &ZozodLog::FTPTransferLessThanDaysOld)
            .field("ALOG:FTPTransferFilesLessThanHoursOld", &ZozodLog::FTPTransferFilesLessThanHoursOld)
            .field("ALOG:FTPTransferFilesLessThanMinsOld", &ZozodLog::FTPTransferFilesLessThanMinsOld)
            .field("ALOG:FTPFileSpec", &ZozodLog::FTPFileSpec)
            .field("ALOG:FTPFgUpload", &ZozodLog::FTPFgUpload)
            .field("ALOG:ActionDesc", &ZozodLog::ActionDesc)
            .field("ALOG:RecurrenceDesc", &ZozodLog::RecurrenceDesc)
            .field("ALOG:ImportedZozodLogRecID", &ZozodLog::ImportedZozodLogRecID)
            .field("ALOG:OnOrAfterDayNumber", &ZozodLog::OnOrAfterDayNumber)
            .field("ALOG:FgPopUpNote", &ZozodLog::FgPopUpNote);
        l.addKey(KEYImportedRecId, {"ALOG:ImportedZozodLogRecID"}, false, true);
        // The minus signs reverse the order, so the newest entry comes first: day 81820 before day
        // 81819, and within a day the later time before the earlier.
        l.addKey(KEYLogDateLogTime, {"-ALOG:LogDate", "-ALOG:LogTime"}, false, true);
        // Alarm numbers ascend while date and time descend, so the first entry met for an alarm is
        // its latest.
        l.addKey(KEYTaskNoLogDateLogTime, {"ALOG:ZozodNo", "-ALOG:LogDate", "-ALOG:LogTime"}, false, true);
        l.check({"ALOG:RecurType", store::CheckKind::Lookup, checks::kRecTypesFile,
                 [](const ZozodLog& a) { return recTypeExists(a.RecurType); }});
        // Same text and limit as in Alarms. A further action needs its text in CheckMessages.h and
        // the limit raised from 12 to 13 in both layouts, or one file would refuse a code that the
        // other takes.
        l.check(store::listCheck("ALOG:Action", &ZozodLog::Action, 12, checks::kActions));
        l.check(store::listCheck("ALOG:WatchFileCondition", &ZozodLog::WatchFileCondition, 8,
                                 checks::kWatchFileConditions));
        l.check(store::rangeCheck("ALOG:AutoSnooze", &ZozodLog::AutoSnooze, 0, 5000, checks::kSnoozeRange));
        l.check(store::rangeCheck("ALOG:AutoSnoozePeriod", &ZozodLog::AutoSnoozePeriod, 0, 5000,
                                  checks::kSnoozeRange));
        l.check(store::listCheck("ALOG:BackupType", &ZozodLog::BackupType, 3, checks::kBackupTypes));
        l.check(store::rangeCheck("ALOG:volume", &ZozodLog::volume, 0, 100, checks::kPercentRange));
        l.check(store::listCheck("ALOG:FTPFgSourceActionAfterTransfer",
                                 &ZozodLog::FTPFgSourceActionAfterTransfer, 4, checks::kSourceActions));
        // Shorter wording than the alarm's, but the codes 0 to 2 keep their meaning and order.
        l.check(store::listCheck("ALOG:FTPFgOverwriteExisting", &ZozodLog::FTPFgOverwriteExisting, 2,
                                 "'Never','Always','Only If Newer'"));
        l.check(store::listCheck("ALOG:FTPFgUpload", &ZozodLog::FTPFgUpload, 1, checks::kUploadDownload));
        // As in Alarms, 0 passes as well as 1 to 31.
        l.check(store::rangeCheck("ALOG:OnOrAfterDayNumber", &ZozodLog::OnOrAfterDayNumber, 0, 31,
                                  checks::kDayOfMonthRange));
        // Only the transfer direction is primed; the log has no background colour to set.
        l.priming([](ZozodLog& a) { a.FTPFgUpload = 0; });
        return l;
    }();
    return layout;
}
