// Every field a chooser export offers is a field of its record, offered once, so none is written empty by a
// misspelt name; names that are not fields, or elements past an array's end, find no column.
#include "exchange/ExportColumns.h"
#include "exchange/ExportFields.h"

#include "data/Alarms.h"
#include "data/Backup.h"
#include "data/Contacts.h"
#include "data/FTPProfiles.h"
#include "data/ToDoItems.h"
#include "data/ZozodLog.h"
#include "data/ZozodRTF.h"
#include "data/ftpdata.h"
#include "platform/store/RecordLayout.h"

#include <gtest/gtest.h>

#include <set>

namespace {

// Walks each export list against its record's layout. The expected count, first and last name pin
// down the list's extent, so a field dropped or added anywhere in it shows up as a failure.
TEST(ExportFields, EveryOfferedFieldIsOneColumnOfItsRecord) {
    struct Case {
        const char* record;
        const std::vector<ExportField>& fields;
        const store::Layout& layout;
        std::size_t count;
        const char* first;
        const char* last;
    } const cases[] = {
        {"Alarms", alarmExportFields(), Alarms::layout(), 69, "ALM:ZozodNo", "ALM:FgPopUpNote"},
        {"ZozodLog", logExportFields(), ZozodLog::layout(), 58, "ALOG:ZozodNo", "ALOG:FgPopUpNote"},
        {"ZozodRTF", richTextExportFields(), ZozodRTF::layout(), 2, "ALR:MemoStr", "ALR:ZozodNo"},
        {"Backup", backupExportFields(), Backup::layout(), 3, "BAC:ZozodNo", "BAC:FgType"},
        {"ftpdata", ftpDataExportFields(), ftpdata::layout(), 3, "FTP:ZozodNo", "FTP:FgType"},
        {"FTPProfiles", ftpProfileExportFields(), FTPProfiles::layout(), 8, "PRO:ProfileCode", "PRO:fgPassive"},
        {"ToDoItems", toDoExportFields(), ToDoItems::layout(), 9, "TOM:DateAdded", "TOM:RelatedFile"},
        {"Contacts", contactExportFields(), Contacts::layout(), 15, "CON:Company", "CON:BirthDay"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.fields.size(), c.count) << c.record;
        EXPECT_EQ(c.fields.front().name, c.first) << c.record;
        EXPECT_EQ(c.fields.back().name, c.last) << c.record;
        // Collects column numbers, not names, so two different spellings that lead to the same
        // column are caught as well.
        std::set<int> columns;
        for (const ExportField& field : c.fields) {
            const int column = exportColumn(c.layout, field.name);
            EXPECT_NE(column, kNoColumn) << field.name;
            // insert reports false in second when the column was already there.
            EXPECT_TRUE(columns.insert(column).second) << field.name << " offered twice";
            EXPECT_TRUE(field.picture.starts_with('@')) << field.name;
        }
    }
}

TEST(ExportFields, TheLogListKeepsItsOwnFieldsWhereTheAlarmListHasOthers) {
    const auto& log = logExportFields();
    const auto at = [&](const char* name) {
        // Gives the field's position in the list, which lets the checks below compare neighbours
        // and index the list.
        return std::find_if(log.begin(), log.end(), [&](const ExportField& f) { return f.name == name; }) - log.begin();
    };
    // LogDate must follow SkipMissedAlarms directly, and the imported record's id must follow
    // RecurrenceDesc.
    EXPECT_EQ(at("ALOG:LogDate"), at("ALOG:SkipMissedAlarms") + 1);
    EXPECT_EQ(log[at("ALOG:LogTime")].picture, "@t3");
    EXPECT_EQ(at("ALOG:ImportedZozodLogRecID"), at("ALOG:RecurrenceDesc") + 1);
    EXPECT_EQ(log[at("ALOG:DaysOfWeek[7]")].picture, "@n1");
}

TEST(ExportColumns, NamesThatAreNoFieldFindNoColumn) {
    const store::Layout& layout = Alarms::layout();
    // Array elements are numbered from 1 and take consecutive columns, so element 3 lies two
    // columns after element 1.
    EXPECT_EQ(exportColumn(layout, "ALM:DaysOfWeek[3]"), exportColumn(layout, "ALM:DaysOfWeek[1]") + 2);
    // Indexes 0 and 8 lie just outside the seven elements; the others have an index that is no
    // number, a missing bracket, an index on a field that is no array, and no name at all.
    for (const char* name : {"ALM:Nothing", "ALM:DaysOfWeek[0]", "ALM:DaysOfWeek[8]", "ALM:DaysOfWeek[x]",
                             "ALM:DaysOfWeek[2", "ALM:Note[2]", ""})
        EXPECT_EQ(exportColumn(layout, name), kNoColumn) << name;
}

} // namespace
