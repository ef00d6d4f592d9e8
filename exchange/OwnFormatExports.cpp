/*
 * Eight CSV exports share one template here and differ in record type, chooser settings and
 * reading key. Each public function fills an ExportChooserSpec and passes it with a key to
 * exportOwnFormat, which gives the chooser a callback. That callback receives the CSV engine, the
 * chosen fields and the header flag, and runs the batched export under its progress window. The
 * key decides both the order of the lines and what the percentage is measured by.
 */
#include "exchange/OwnFormatExports.h"

#include "data/Alarms.h"
#include "data/Backup.h"
#include "data/Contacts.h"
#include "data/Dictionary.h"
#include "data/FTPProfiles.h"
#include "data/ToDoItems.h"
#include "data/ZozodLog.h"
#include "data/ZozodRTF.h"
#include "data/ftpdata.h"
#include "exchange/ExportFieldChooser.h"
#include "exchange/OwnFormatExport.h"
#include "exchange/RuntimeCsvDialogs.h"

namespace {

// The chooser over one record, then the export in the given order (an empty key: the order records were
// added).
template <class Rec> void exportOwnFormat(const ExportChooserSpec& spec, const char* key) {
    // Local to the call, so exports running on different threads do not share it, and declared out
    // here so that it lasts until the chooser has returned.
    RuntimeCsvDialogs dialogs;
    ChooseFieldsAndExport(spec, dialogs, [&](CsvExchange& csv, const std::vector<ExportField>& chosen, bool header) {
        // The progress window is named after the procedure, for example "ExportContactsProgress".
        // The key becomes a std::string here, so it must not be null; an empty one is what selects
        // record order.
        runOwnFormatExport(spec.procedure, csv, Access<Rec>(), key, chosen, header);
    });
}

} // namespace

// Progress follows the value of the key's first field, not a count of records, so gaps in the
// values make it move unevenly: with 1, 2 and 101, two of three records are read while it is still
// near the start.
void ExportAlarmsToCSVOwnFormat() {
    exportOwnFormat<Alarms>({.procedure = "ExportAlarmsToCSVOwnFormat",
                             .caption = "Export ALARMS - Choose Fields for Export...",
                             .fields = &alarmExportFields(),
                             .helpTopic = "Export Alarms (Own Format)"},
                            Alarms::KeyZozodNo);
}

// The only export here that sets kindPicture; the others leave it at the spec's default.
void ExportLogToCSVOwnFormat() {
    exportOwnFormat<ZozodLog>({.procedure = "ExportLogToCSVOwnFormat",
                               .caption = "Export ALARMLOG - Choose Fields for Export...",
                               .fields = &logExportFields(),
                               .kindPicture = "@s30",
                               .helpTopic = "Export ZozodLog (Own Format)"},
                              ZozodLog::KEYLogDateLogTime);
}

// Members left out of a spec keep their defaults, so dragAndDrop has to be named to be turned off.
// Named members must stay in the order in which the struct declares them.
void ExportZozodRTFToCSVOwnFormat() {
    exportOwnFormat<ZozodRTF>({.procedure = "ExportZozodRTFToCSVOwnFormat",
                               .caption = "Export ALARMRTF - Choose Fields for Export...",
                               .fields = &richTextExportFields(),
                               .dragAndDrop = false,
                               .helpTopic = "Export ZozodRTF (Own Format)"},
                              ZozodRTF::KEYZozodNo);
}

void ExportBackupToCSVOwnFormat() {
    exportOwnFormat<Backup>({.procedure = "ExportBackupToCSVOwnFormat",
                             .caption = "Export BACKUP - Choose Fields for Export...",
                             .fields = &backupExportFields(),
                             .helpTopic = "Export Backup (Own Format)"},
                            Backup::KEYZozodNoSource);
}

void ExportFtpdataToCSVOwnFormat() {
    exportOwnFormat<ftpdata>({.procedure = "ExportFtpdataToCSVOwnFormat",
                              .caption = "Export FTPDATA - Choose Fields for Export...",
                              .fields = &ftpDataExportFields()},
                             ftpdata::KEYZozodSourceType);
}

void ExportFtpProfilesToCsvOwnFormat() {
    exportOwnFormat<FTPProfiles>({.procedure = "ExportFtpProfilesToCsvOwnFormat",
                                  .caption = "Export FTPPROFILES - Choose Fields for Export...",
                                  .fields = &ftpProfileExportFields(),
                                  .dragAndDrop = false,
                                  .helpTopic = "Export FTPProfiles (OwnFormat)"},
                                 FTPProfiles::KEYProfileCode);
}

void ExportToDoListToCSVOwnFormat() {
    exportOwnFormat<ToDoItems>({.procedure = "ExportToDoListToCSVOwnFormat",
                                .caption = "Export To Do List - Choose Fields for Export...",
                                .fields = &toDoExportFields(),
                                .dragAndDrop = false,
                                .icon = false,
                                .helpTopic = "Export ToDoList (Own Format)"},
                               ToDoItems::KeyDateTimeDuePriority);
}

// The empty key makes the scan call setRecordOrder instead of setOrder, and the percentage then
// goes by the record's position in the file.
void ExportContacts() {
    exportOwnFormat<Contacts>({.procedure = "ExportContacts",
                               .caption = "Export CONTACTS - Choose Fields for Export...",
                               .fields = &contactExportFields(),
                               .icon = false},
                              "");
}
