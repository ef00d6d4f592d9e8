// One line of a text file written by the fixed-format exports and the job files (record "export"; the name is
// a C++ keyword, hence ExportLine). A line holds at most 300 characters.
#pragma once

#include "platform/store/FieldTypes.h"

struct ExportLine {
    store::String<300> DESC;
};
