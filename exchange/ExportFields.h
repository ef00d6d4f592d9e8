// The fields a chooser export offers for each record, in the order offered, each with the picture it is
// written by unless the user changes it. Names are written as the system spells them; a weekday flag is one
// entry per element ("ALM:DaysOfWeek[3]").
#pragma once

#include <string>
#include <vector>

struct ExportField {
    std::string name;
    std::string picture;
    friend bool operator==(const ExportField&, const ExportField&) = default;
};

const std::vector<ExportField>& alarmExportFields();
const std::vector<ExportField>& logExportFields();
const std::vector<ExportField>& richTextExportFields();
const std::vector<ExportField>& backupExportFields();
const std::vector<ExportField>& ftpDataExportFields();
const std::vector<ExportField>& ftpProfileExportFields();
const std::vector<ExportField>& toDoExportFields();
const std::vector<ExportField>& contactExportFields();
