// What a backup source line must be. The job file escapes every character, so the characters other
// programs read as markup only earn a warning; an Include line names where to start from: an absolute path.
#pragma once

#include <optional>
#include <string>
#include <string_view>

// The warning for the first markup character in the source, in the order the user is told about them.
std::optional<std::string> backupSourceWarning(std::string_view source);

bool isAbsoluteSource(std::string_view source);

// Without the blanks around it.
std::string_view trimmedSource(std::string_view source);

// A folder's wildcard: every file in it.
std::string folderWildcard(std::string_view folder);
