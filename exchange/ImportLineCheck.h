// What makes a line of an import file unfit to store: bytes that are not text, a quote left open, a line
// longer than the engine reads, or a number of fields other than the first line's. Each problem is told
// in words that name the line, so the user can mend the file.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// The fields of a line as the CSV format counts them (a line ending in "," has an empty last field), or
// nothing when a quoted field is never closed.
std::optional<std::size_t> csvFieldCount(std::string_view line);

// Empty when the line may be read; otherwise why not, beginning "Line <n> ...".
std::string importLineProblem(std::string_view line, std::int64_t lineNumber, std::size_t expectedFields,
                              bool cut);

// True when the bytes are valid UTF-8 without NUL or other control characters than tab.
bool isTextLine(std::string_view line);

// True when what was read as one line is text lines each ended by a carriage return alone (an old Macintosh
// layout), which the reader, ending lines at line feeds, takes for one line. Its last part may be cut short.
bool endsLinesInCarriageReturns(std::string_view line);
