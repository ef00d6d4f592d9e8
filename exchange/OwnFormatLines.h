// The lines of an own-format CSV export: a header line of the chosen field names, and one line per record
// with the chosen fields by their pictures, written through the CSV engine.
#pragma once

#include "exchange/CsvExchange.h"
#include "exchange/ExportColumns.h"

#include <vector>

class OwnFormatLines {
public:
    OwnFormatLines(CsvExchange& csv, const store::Layout& layout, std::vector<ExportField> chosen);

    // Each false when the line could not be written and the user gave up: the export is over.
    bool writeHeader();
    bool writeRecord(const std::vector<store::Value>& values);

private:
    CsvExchange& csv_;
    std::vector<ExportField> chosen_;
    std::vector<int> columns_;
};
