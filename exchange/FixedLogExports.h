// The alarm log in the three fixed layouts, each written to the named file under the progress window
// "Processing Records" on the calling runtime thread; what went wrong (or where a long log went on) is said
// in one message at the end.
#pragma once

#include <string>

void ExportLogToCSVFixedFormat(const std::string& fileName);
void ExportLogToTXTFixedFormat(const std::string& fileName);
void ExportLogToXLSFixedFormat(const std::string& fileName);
