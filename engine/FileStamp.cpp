/*
 * Finds a watched file or folder and reduces it to a local date, a time in hundredths and a size.
 * Names are first trimmed and resolved against the data folder. A plain file name is looked up
 * directly, while one with wildcards is matched against its folder's entries to choose a single
 * file. File system errors are taken as error codes and lead to an empty result or a skipped
 * entry.
 */
#include "engine/FileStamp.h"

#include "platform/core/FixedWidthText.h"

#include <chrono>
#include <ctime>
#include <fnmatch.h>
#include <string>

namespace fs = std::filesystem;

namespace {

fs::path resolve(std::string_view name, const fs::path& dataFolder) {
    const fs::path path{std::string(core::trimRight(name))};
    return path.is_absolute() ? path : dataFolder / path;
}

FileStamp stampOf(fs::file_time_type written, std::int64_t size) {
    const auto system = std::chrono::file_clock::to_sys(written);
    // Rounded down, not towards zero, so the remainder is never negative, even for times before
    // 1970. A remainder of 987 ms becomes 98 hundredths.
    const auto seconds = std::chrono::floor<std::chrono::seconds>(system);
    const std::time_t whole = std::chrono::system_clock::to_time_t(seconds);
    std::tm local{};
    localtime_r(&whole, &local);
    const auto hundredths =
        std::chrono::duration_cast<std::chrono::milliseconds>(system - seconds).count() / 10;
    // The C library counts months from 0 and years from 1900, hence the + 1 and + 1900.
    return {core::makeDate(local.tm_mon + 1, local.tm_mday, local.tm_year + 1900),
            core::makeTime(local.tm_hour, local.tm_min, local.tm_sec, static_cast<int>(hundredths)), size};
}

bool hasWildcards(const std::string& name) {
    return name.find_first_of("*?") != std::string::npos;
}

} // namespace

std::optional<FileStamp> folderStamp(std::string_view name, const fs::path& dataFolder) {
    std::error_code error;
    const fs::path folder = resolve(name, dataFolder);
    // An empty name would resolve to the data folder itself, so it is refused rather than watched.
    if (core::trimRight(name).empty() || !fs::is_directory(folder, error))
        return std::nullopt;
    const fs::file_time_type written = fs::last_write_time(folder, error);
    if (error)
        return std::nullopt;
    return stampOf(written, 0);
}

std::optional<FileStamp> watchedFileStamp(std::string_view name, const fs::path& dataFolder) {
    if (core::trimRight(name).empty())
        return std::nullopt;
    const fs::path wanted = resolve(name, dataFolder);
    // Only the last part is a pattern; a "*" in a folder name is taken literally.
    const std::string pattern = wanted.filename().string();
    std::error_code error;
    if (!hasWildcards(pattern)) {
        if (!fs::is_regular_file(wanted, error))
            return std::nullopt;
        const fs::file_time_type written = fs::last_write_time(wanted, error);
        const auto size = fs::file_size(wanted, error);
        return error ? std::nullopt : std::optional(stampOf(written, static_cast<std::int64_t>(size)));
    }

    std::optional<fs::directory_entry> chosen;
    fs::file_time_type chosenTime;
    for (fs::directory_iterator it(wanted.parent_path(), error), end; !error && it != end;
         it.increment(error)) {
        const std::string entryName = it->path().filename().string();
        // Kept apart from the loop's own error, so that one unreadable entry is skipped without
        // ending the search.
        std::error_code entryError;
        // FNM_PERIOD makes "*" pass over names that begin with a dot, as a shell does.
        if (fnmatch(pattern.c_str(), entryName.c_str(), FNM_PERIOD) != 0 || !it->is_regular_file(entryError))
            continue;
        const fs::file_time_type written = it->last_write_time(entryError);
        if (entryError)
            continue;
        // The name settles equal times because directory order is not fixed; otherwise the choice
        // could switch between two unchanged files and look like a change.
        if (!chosen || written > chosenTime ||
            (written == chosenTime && it->path().filename() < chosen->path().filename())) {
            chosen = *it;
            chosenTime = written;
        }
    }
    if (!chosen)
        return std::nullopt;
    const auto size = chosen->file_size(error);
    return error ? std::nullopt : std::optional(stampOf(chosenTime, static_cast<std::int64_t>(size)));
}
