/*
 * Expands file patterns and splits lists. matchingFiles separates folder and name pattern, then
 * tests each regular file with matchesWildcard; splitList is splitListBy with ";".
 */
#include "utils/dalmoutils/Wildcard.h"

#include <algorithm>
#include <fnmatch.h>

namespace dalmo {

bool hasWildcard(std::string_view name) {
    return name.find_first_of("*?") != std::string_view::npos;
}

bool matchesWildcard(std::string_view name, std::string_view pattern) {
    // fnmatch would demand a real dot here and miss a name such as "README".
    if (pattern == "*.*")
        return true;
    return fnmatch(std::string(pattern).c_str(), std::string(name).c_str(), FNM_NOESCAPE) == 0;
}

std::vector<std::filesystem::path> matchingFiles(const std::filesystem::path& spec) {
    std::vector<std::filesystem::path> files;
    // With error codes instead of exceptions, a missing folder simply gives an empty list.
    std::error_code error;
    const std::string pattern = spec.filename().string();
    if (!hasWildcard(pattern)) {
        if (std::filesystem::is_regular_file(spec, error))
            files.push_back(spec);
        return files;
    }
    const std::filesystem::path folder = spec.has_parent_path() ? spec.parent_path() : ".";
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        // Separate from the loop's error, so an entry whose type cannot be read is skipped without
        // ending the search.
        std::error_code typeError;
        if (it->is_regular_file(typeError) && matchesWildcard(it->path().filename().string(), pattern))
            files.push_back(it->path());
    }
    // Directory order is unspecified; sorting makes it repeatable.
    std::sort(files.begin(), files.end());
    return files;
}

std::vector<std::string> splitList(std::string_view list) {
    return splitListBy(list, ';');
}

std::vector<std::string> splitListBy(std::string_view list, char separator) {
    std::vector<std::string> parts;
    // "a; ;b" gives "a" and "b". At the last part end is the list's size, so start passes it and
    // the loop stops.
    for (std::size_t start = 0; start <= list.size();) {
        std::size_t end = list.find(separator, start);
        if (end == std::string_view::npos)
            end = list.size();
        std::string_view part = list.substr(start, end - start);
        const auto first = part.find_first_not_of(" \t\r\n");
        if (first != std::string_view::npos)
            parts.emplace_back(part.substr(first, part.find_last_not_of(" \t\r\n") - first + 1));
        start = end + 1;
    }
    return parts;
}

} // namespace dalmo
