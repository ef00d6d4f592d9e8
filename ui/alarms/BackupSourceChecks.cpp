/*
 * Examines and shapes the text of a backup source line: markup characters, an absolute path, outer
 * blanks and the wildcard for a folder.
 */
#include "ui/alarms/BackupSourceChecks.h"

#include "platform/core/StringHelper.h"

#include <array>
#include <utility>

std::optional<std::string> backupSourceWarning(std::string_view source) {
    static const std::array<std::pair<char, const char*>, 5> kWarnings{{
        {'&', "You are not allowed to have \"&\" in the source name"},
        {'"', "You are not allowed to have quotes in the source name"},
        {'\'', "You are not allowed to have quotes in the source name"},
        {'<', "You are not allowed to have \"<\" in the source name"},
        {'>', "You are not allowed to have \">\" in the source name"},
    }};
    // The table's order decides, not the position in the text: a<b&c gets the warning about "&".
    for (const auto& [character, warning] : kWarnings)
        if (source.find(character) != std::string_view::npos)
            return warning;
    return std::nullopt;
}

bool isAbsoluteSource(std::string_view source) {
    return source.starts_with('/');
}

std::string_view trimmedSource(std::string_view source) {
    const std::size_t first = source.find_first_not_of(' ');
    // Once a nonblank is known to exist, the search from the end must find one too.
    if (first == std::string_view::npos)
        return {};
    return source.substr(first, source.find_last_not_of(' ') - first + 1);
}

std::string folderWildcard(std::string_view folder) {
    return std::string(folder) + (core::EndsWith(folder, "/") ? "*" : "/*");
}
