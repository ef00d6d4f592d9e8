// File names with wildcards, as users write them in attachments, backup sources and FTP file specs: "*" and
// "?" in the last part of a path. "*.*" means every file, dot or no dot, as users of that notation expect.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace dalmo {

bool hasWildcard(std::string_view name);

bool matchesWildcard(std::string_view name, std::string_view pattern);

// The regular files of the folder whose names match the file pattern's last part, in name order; a pattern
// without wildcards gives itself when it names a regular file. Empty when nothing matches.
std::vector<std::filesystem::path> matchingFiles(const std::filesystem::path& spec);

// Splits at ";" and drops blanks around each part and empty parts.
std::vector<std::string> splitList(std::string_view list);
std::vector<std::string> splitListBy(std::string_view list, char separator);

} // namespace dalmo
