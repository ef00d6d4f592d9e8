/*
 * Builds the field lists that the chooser offers, one per record type, each on its first call and
 * then kept for the life of the program, so callers may hold the returned references. The alarm
 * and log lists come from one shared table of names, with pictures looked up by the bare name and
 * the record's prefix put in front afterwards. The other records are short enough to be written
 * out with their pictures. The order of a list is the order the user sees.
 */
#include "exchange/ExportFields.h"

#include <algorithm>
#include <map>
#include <string_view>

namespace {

// The alarm fields in the order offered, without their prefix; the weekday flags stand as one name here.
const std::vector<std::string_view> kAlarmNames = {
    "ZozodNo", "FromDate", "NextZozodDate", "ToDate", "DaysOfWeek", "AtTime", "RecurType", "RecurValue", "Note",
    "Action", "Parameters", "WorkDirectory", "FgDone", "SoundFile", "FgPlaySound", "FromTime", "ToTime",
    "SkipMissedAlarms", "FgConditional", "WatchFile", "WatchFileCondition", "WatchFileEnteredSize",
    "WatchFileLastDateStamp", "WatchFileLastTimeStamp", "WatchFileLastSize", "FgRunMinimised", "FgUseRTFNote",
    "CommandLine", "AutoSnooze", "AutoSnoozePeriod", "RepeatSound", "RecurseSubDirectories", "MaxZipSize",
    "BackupType", "volume", "FTPProfileCode", "FTPDestinationDirectory", "FTPFgSourceActionAfterTransfer",
    "FTPAppendToSourceAfterTransfer", "FTPFgOverwriteExisting", "FTPTransferLessThanDaysOld",
    "FTPTransferFilesLessThanHoursOld", "FTPTransferFilesLessThanMinsOld", "FTPFileSpec", "FTPFgUpload",
    "BackgroundColour", "TextColour", "TextTypeFace", "TextSize", "TextCharSet", "TextSyle", "WallpaperSkin",
    "WallpaperProperty", "SnoozedCount", "Transparency", "FlashPopUp", "ImportedZozodNo", "ActionDesc",
    "RecurrenceDesc", "LastWindowHeight", "LastWindowWidth", "OnOrAfterDayNumber", "FgPopUpNote"};

// The log leaves out what only a live alarm has.
const std::vector<std::string_view> kNotLogged = {
    "FgUseRTFNote", "BackgroundColour", "TextColour", "TextTypeFace", "TextSize",  "TextCharSet", "TextSyle",
    "WallpaperSkin", "WallpaperProperty", "SnoozedCount", "Transparency", "FlashPopUp", "ImportedZozodNo"};

// The picture of each alarm or log field by its bare name, so both records share one entry for a
// field they have in common. The table is written by picture because many fields share one, and is
// turned round once into a map by name. The map holds views, which stay valid because they point
// at string literals.
const std::map<std::string_view, std::string_view>& alarmPictures() {
    static const std::map<std::string_view, std::string_view> pictures = [] {
        const std::vector<std::pair<std::string_view, std::vector<std::string_view>>> groups = {
            {"@n3",
             {"Action", "FgDone", "FgPlaySound", "SkipMissedAlarms", "FgConditional", "FgRunMinimised",
              "FgUseRTFNote", "RecurseSubDirectories", "FTPFgSourceActionAfterTransfer", "FTPFgOverwriteExisting",
              "FTPFgUpload", "WallpaperProperty", "FgPopUpNote", "RepeatSound", "Transparency", "volume"}},
            {"@n1", {"DaysOfWeek"}},
            {"@n2", {"RecurType"}},
            {"@n-7", {"RecurValue"}},
            {"@n6",
             {"FTPProfileCode", "FTPTransferLessThanDaysOld", "FTPTransferFilesLessThanHoursOld",
              "FTPTransferFilesLessThanMinsOld", "FlashPopUp", "OnOrAfterDayNumber"}},
            {"@n13", {"SnoozedCount"}},
            {"@n14", {"ZozodNo", "ImportedZozodNo"}},
            {"@n-14",
             {"AutoSnooze", "AutoSnoozePeriod", "TextSize", "TextCharSet", "TextSyle", "LastWindowHeight",
              "LastWindowWidth", "ImportedZozodLogRecID"}},
            {"@n20", {"WatchFileEnteredSize"}},
            {"@N20", {"WatchFileLastSize"}},
            {"@n10.1", {"MaxZipSize"}},
            {"@D17", {"FromDate", "NextZozodDate", "ToDate", "WatchFileLastDateStamp", "LogDate"}},
            {"@t3", {"AtTime", "FromTime", "ToTime", "WatchFileLastTimeStamp", "LogTime"}},
            {"@s19", {"BackgroundColour", "TextColour", "TextTypeFace"}},
            {"@s20", {"BackupType"}},
            {"@s30", {"WatchFileCondition"}},
            {"@s50", {"ActionDesc", "LogDesc"}},
            {"@s60", {"RecurrenceDesc"}},
            {"@s80", {"FTPAppendToSourceAfterTransfer"}},
            {"@s100", {"Note", "WatchFile"}},
            {"@s199", {"SoundFile"}},
            {"@s200", {"FTPDestinationDirectory", "FTPFileSpec", "WallpaperSkin"}},
            {"@s255", {"Parameters", "WorkDirectory", "CommandLine"}},
        };
        std::map<std::string_view, std::string_view> byName;
        for (const auto& [picture, names] : groups)
            for (const std::string_view name : names)
                byName.emplace(name, picture);
        // emplace() keeps the first entry for a name, so a name put into a second group would keep
        // the picture of the earlier group.
        return byName;
    }();
    return pictures;
}

// Adds the field under its full name, so "Note" with prefix "ALM" becomes "ALM:Note" with picture
// "@s100". The picture is looked up before the prefix is added, since the map knows only bare
// names.
void addAlarmField(std::vector<ExportField>& fields, std::string_view prefix, std::string_view name) {
    // at() throws for a name without a picture, so a name added to kAlarmNames or to the log's own
    // fields needs an entry in alarmPictures() too.
    const std::string picture(alarmPictures().at(name));
    const std::string full = std::string(prefix) + ":" + std::string(name);
    if (name == "DaysOfWeek") {
        // The elements count from 1, giving "ALM:DaysOfWeek[1]" to "ALM:DaysOfWeek[7]", each with
        // the picture "@n1". exportColumn() takes names in this form.
        for (int day = 1; day <= 7; ++day)
            fields.push_back({full + "[" + std::to_string(day) + "]", picture});
    } else {
        fields.push_back({full, picture});
    }
}

// Copies the literal pairs into a list in the order written.
std::vector<ExportField> listed(std::initializer_list<std::pair<const char*, const char*>> fields) {
    std::vector<ExportField> list;
    for (const auto& [name, picture] : fields)
        list.push_back({name, picture});
    return list;
}

} // namespace

const std::vector<ExportField>& alarmExportFields() {
    static const std::vector<ExportField> fields = [] {
        std::vector<ExportField> list;
        for (const std::string_view name : kAlarmNames)
            addAlarmField(list, "ALM", name);
        return list;
    }();
    return fields;
}

// Derives the log's list from the alarm names so that the shared fields keep the same order in
// both exports. It differs in three ways: the names in kNotLogged are left out, the log's own
// fields are put in, and the two window size names give way to a single field.
const std::vector<ExportField>& logExportFields() {
    static const std::vector<ExportField> fields = [] {
        std::vector<ExportField> list;
        for (const std::string_view name : kAlarmNames) {
            // LastWindowWidth is dropped here rather than through kNotLogged because it belongs
            // with the replacement below: the log has one field where the alarm has two.
            if (std::find(kNotLogged.begin(), kNotLogged.end(), name) != kNotLogged.end() ||
                name == "LastWindowWidth")
                continue;
            // ImportedZozodLogRecID takes the place of LastWindowHeight, so it comes right after
            // RecurrenceDesc and before OnOrAfterDayNumber.
            addAlarmField(list, "ALOG", name == "LastWindowHeight" ? "ImportedZozodLogRecID" : name);
            // The log's own fields follow SkipMissedAlarms, so the list runs
            // "ALOG:SkipMissedAlarms", "ALOG:LogDate", "ALOG:LogTime", "ALOG:LogDesc",
            // "ALOG:FgConditional". Removing or renaming SkipMissedAlarms in kAlarmNames would
            // lose all three.
            if (name == "SkipMissedAlarms")
                for (const std::string_view logged : {"LogDate", "LogTime", "LogDesc"})
                    addAlarmField(list, "ALOG", logged);
        }
        return list;
    }();
    return fields;
}

const std::vector<ExportField>& richTextExportFields() {
    static const std::vector<ExportField> fields = listed({{"ALR:MemoStr", "@s255"}, {"ALR:ZozodNo", "@n14"}});
    return fields;
}

const std::vector<ExportField>& backupExportFields() {
    static const std::vector<ExportField> fields =
        listed({{"BAC:ZozodNo", "@n14"}, {"BAC:BackupSource", "@s255"}, {"BAC:FgType", "@n2"}});
    return fields;
}

const std::vector<ExportField>& ftpDataExportFields() {
    static const std::vector<ExportField> fields =
        listed({{"FTP:ZozodNo", "@n14"}, {"FTP:FtpSource", "@s255"}, {"FTP:FgType", "@n2"}});
    return fields;
}

const std::vector<ExportField>& ftpProfileExportFields() {
    static const std::vector<ExportField> fields =
        listed({{"PRO:ProfileCode", "@n6"}, {"PRO:Desc", "@s20"}, {"PRO:Hostname", "@s50"}, {"PRO:Port", "@n6"},
                {"PRO:Username", "@s50"}, {"PRO:Password", "@s50"}, {"PRO:DefaultFolder", "@s100"},
                {"PRO:fgPassive", "@n3"}});
    return fields;
}

// The date and time pictures are neither text nor number pictures, so the chooser's kind box shows
// "@d17" and "@t7" as they are, while "@N4~%~B" shows as "Numeric" because only its second
// character counts.
const std::vector<ExportField>& toDoExportFields() {
    static const std::vector<ExportField> fields =
        listed({{"TOM:DateAdded", "@d17"}, {"TOM:TimeAdded", "@t7"}, {"TOM:Category", "@s20"},
                {"TOM:Note", "@s255"}, {"TOM:DateDue", "@d17"}, {"TOM:TimeDue", "@t7"}, {"TOM:Priority", "@s1"},
                {"TOM:PercentageComplete", "@N4~%~B"}, {"TOM:RelatedFile", "@s254"}});
    return fields;
}

// The birthday is offered as two separate number fields, month and day.
const std::vector<ExportField>& contactExportFields() {
    static const std::vector<ExportField> fields =
        listed({{"CON:Company", "@s50"}, {"CON:Name", "@s60"}, {"CON:EmailAddress", "@s99"}, {"CON:Phone", "@s20"},
                {"CON:Fax", "@s20"}, {"CON:Mobile", "@s20"}, {"CON:WorkPhone", "@s20"},
                {"CON:AddressLine1", "@s60"}, {"CON:AddressLine2", "@s60"}, {"CON:City", "@s60"},
                {"CON:State", "@s60"}, {"CON:ZipCode", "@s20"}, {"CON:Country", "@s60"},
                {"CON:BirthMonth", "@n2"}, {"CON:BirthDay", "@n2"}});
    return fields;
}
