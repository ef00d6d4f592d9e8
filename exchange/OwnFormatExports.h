// The own-format CSV exports, one per data file: each opens the field chooser over its record's fields and,
// on OK, writes the chosen fields of every record to the CSV file the user names. Each runs on the calling
// runtime thread and returns when its chooser closes; Main starts them on threads of their own, the contact
// list calls ExportContacts from its Export button, the log export window calls ExportLogToCSVOwnFormat.
#pragma once

void ExportAlarmsToCSVOwnFormat();
void ExportLogToCSVOwnFormat();
void ExportZozodRTFToCSVOwnFormat();
void ExportBackupToCSVOwnFormat();
void ExportFtpdataToCSVOwnFormat();
void ExportFtpProfilesToCsvOwnFormat();
void ExportToDoListToCSVOwnFormat();
// Reads the contacts in the order they were added.
void ExportContacts();
