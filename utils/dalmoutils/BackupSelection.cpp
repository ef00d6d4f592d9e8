/*
 * Resolves Include and Exclude items against the disk and gives back the files to store with their
 * names in the backup. Each Include item becomes a folder and a pattern through readIncludeItem,
 * filesOf lists what matches, and Exclusions is asked about every file found. Both sides go
 * through cleanPath, which is what lets an excluded folder be compared with the files found.
 */
#include "utils/dalmoutils/BackupSelection.h"

#include "utils/dalmoutils/JobError.h"
#include "utils/dalmoutils/Wildcard.h"

#include <algorithm>
#include <set>

namespace dalmo {
namespace fs = std::filesystem;
namespace {

// One Include item read as a folder and a pattern for the names of the files taken from it.
struct IncludeItem {
    fs::path folder;
    std::string pattern; // empty for a single file
    bool recurse = false;
    fs::path file;
};

// Absolute, without "." or "..", and without a trailing separator, so paths compare part by part.
fs::path cleanPath(const fs::path& path) {
    // Links in the part of the path that exists are resolved as well, so a folder named through a
    // link compares equal to its real place. The root has no relative path and is returned as it
    // stands.
    fs::path clean = fs::weakly_canonical(fs::absolute(path));
    return clean.has_relative_path() && clean.filename().empty() ? clean.parent_path() : clean;
}

// Compares whole parts, so "/data/old" is within "/data" but "/database" is not. A path is within
// itself, which lets an item naming one file exclude that file.
bool isWithin(const fs::path& path, const fs::path& folder) {
    auto at = path.begin();
    for (const fs::path& part : folder) {
        if (at == path.end() || *at != part)
            return false;
        ++at;
    }
    return true;
}

class Exclusions {
public:
    explicit Exclusions(const std::vector<std::string>& items) {
        for (const std::string& line : items)
            for (const std::string& item : splitList(line))
                add(item);
    }

    bool excludes(const fs::path& file, const fs::path& nameInBackup) const {
        for (const fs::path& folder : folders_)
            if (isWithin(file, folder))
                return true;
        for (const auto& [folder, pattern] : patternsUnder_)
            if (isWithin(file, folder) && matchesWildcard(file.filename().string(), pattern))
                return true;
        // Tested against each part of the name in the backup, the top folder included, so "cache"
        // drops all that lies below a folder of that name. Folders above the included one are not
        // in that name and do not count.
        for (const std::string& pattern : namePatterns_)
            for (const fs::path& part : nameInBackup)
                if (matchesWildcard(part.string(), pattern))
                    return true;
        return false;
    }

private:
    void add(const std::string& item) {
        const fs::path path(item);
        if (!path.has_parent_path()) {
            namePatterns_.push_back(item); // "*.tmp", "cache": a name anywhere in the tree
        } else if (hasWildcard(path.filename().string())) {
            // Only the parent is cleaned; the last part is a pattern and is kept as written.
            patternsUnder_.emplace_back(cleanPath(path.parent_path()), path.filename().string());
        } else {
            folders_.push_back(cleanPath(path)); // a file, or a folder with all it holds
        }
    }

    std::vector<fs::path> folders_;
    std::vector<std::pair<fs::path, std::string>> patternsUnder_;
    std::vector<std::string> namePatterns_;
};

IncludeItem readIncludeItem(const std::string& item, bool recurse) {
    const fs::path path = cleanPath(item);
    std::error_code error;
    // Wildcards are tested first, without looking for the item on disk, so a pattern that matches
    // no file gives an empty list and not an error.
    if (hasWildcard(path.filename().string()))
        return {path.parent_path(), path.filename().string(), recurse, {}};
    if (fs::is_directory(path, error))
        return {path, "*", recurse, {}};
    if (fs::is_regular_file(path, error))
        return {path.parent_path(), {}, false, path};
    throw JobError("the backup source " + item + " does not exist");
}

std::vector<fs::path> filesOf(const IncludeItem& item) {
    if (!item.file.empty())
        return {item.file};
    std::vector<fs::path> files;
    std::error_code error;
    auto take = [&](const fs::directory_entry& entry) {
        std::error_code typeError;
        if (entry.is_regular_file(typeError) && matchesWildcard(entry.path().filename().string(), item.pattern))
            files.push_back(entry.path());
    };
    // The recursive walk passes over subfolders it may not open and does not enter links to
    // folders. The flat listing below reports a folder it may not open as an error.
    if (item.recurse) {
        for (fs::recursive_directory_iterator it(item.folder, fs::directory_options::skip_permission_denied, error),
             end;
             !error && it != end; it.increment(error))
            take(*it);
    } else {
        for (fs::directory_iterator it(item.folder, error), end; !error && it != end; it.increment(error))
            take(*it);
    }
    // Both loops end on an error just as they do at the end, so this check keeps a partial listing
    // from passing as complete.
    if (error)
        throw JobError("cannot read the backup source folder " + item.folder.string() + ": " + error.message());
    // Directory order is unspecified; sorting makes the order, and so the split into volumes,
    // repeatable.
    std::sort(files.begin(), files.end());
    return files;
}

} // namespace

std::vector<BackupFile> selectBackupFiles(const BackupSources& sources) {
    const Exclusions exclusions(sources.exclude);
    std::vector<BackupFile> selected;
    std::set<fs::path> taken;
    bool included = false;
    for (const std::string& line : sources.include) {
        for (const std::string& text : splitList(line)) {
            included = true;
            const IncludeItem item = readIncludeItem(text, sources.recurse);
            const fs::path top = item.folder.filename();
            for (const fs::path& file : filesOf(item)) {
                // For the folder "/srv/Data", "/srv/Data/letters/a.txt" becomes
                // "Data/letters/a.txt"; the single file "/srv/notes.txt" becomes "srv/notes.txt".
                // The root has no name of its own, so a file directly in it gets a name without a
                // folder.
                const fs::path name = top / file.lexically_relative(item.folder);
                // An excluded file is not marked as taken, because the insert is skipped. With
                // "data" excluded and "/data;/data/letters" included, "/data/letters/a.txt" is
                // refused as "data/letters/a.txt" but taken by the second item as "letters/a.txt".
                if (exclusions.excludes(file, name) || !taken.insert(file).second)
                    continue;
                selected.push_back({file, name.generic_string()});
            }
        }
    }
    // A backup of nothing is no backup: told as a failure, never as one that succeeded.
    if (!included)
        throw JobError("the backup has no Include line, so there is nothing to back up");
    return selected;
}

} // namespace dalmo
