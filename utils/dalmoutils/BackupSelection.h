// Which files a backup takes: the Include items (files, folders and wildcards, several to an item when
// separated by ";") less the Exclude items, each file with the name it gets in the backup.
//
// A file's name in the backup starts with the folder that its Include item names (or the file's own folder
// for a single file) and runs down to the file, so that unpacking every archive of one backup into one folder
// gives back the tree.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace dalmo {

struct BackupFile {
    std::filesystem::path source;
    std::string name; // "Data/letters/2024/a.txt", parts separated by "/"
};

struct BackupSources {
    std::vector<std::string> include;
    std::vector<std::string> exclude;
    bool recurse = false;
};

// In the order of the Include items, each item's files in name order, a file taken once. Throws JobError
// for an item without wildcards that names nothing, and when there is no Include item at all.
std::vector<BackupFile> selectBackupFiles(const BackupSources& sources);

} // namespace dalmo
