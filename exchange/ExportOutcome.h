// How a fixed-format export ended, for the one message the user is shown: nothing when all went well and
// there is nothing to add; otherwise a caption and a text (failures give the count of entries that could not
// be written and the first error, never one message per entry).
#pragma once

#include <string>

struct ExportOutcome {
    bool failed = false;
    std::string caption{};
    std::string text{};
    bool worthTelling() const { return !text.empty(); }
};

// The text of an error number, as the program's messages show it: "Error #28 - No space left on device".
std::string exportErrorText(int error);
