// The backup job: the selected files into zip archives in the destination folder, grouped by the backup
// type, or copied as they are for type 0. Every archive and copy carries the backup's date and time in its
// name, so nothing earlier is overwritten, and a backup that fails leaves nothing of itself behind.
#pragma once

#include "utils/dalmoutils/BackupSelection.h"

#include <filesystem>
#include <string>
#include <vector>

namespace dalmo {

enum class BackupType { Copy = 0, FirstLevel = 1, SecondLevel = 2, EachFolder = 3 };

struct BackupJob {
    BackupSources sources;
    std::filesystem::path destination;
    int type = 0;
    // Megabytes (of 1048576 bytes) an archive may reach before the next one is started; 0 = no limit.
    double maxZipSize = 0;
};

struct BackupResult {
    std::size_t files = 0;
    std::vector<std::filesystem::path> outputs; // archives, or the one copy folder
};

// The archive a file goes into, named by the folder the type groups it under: the top folder and the one
// below it (type 1), two below it (type 2) or its own folder (type 3).
std::string archiveGroup(const std::string& name, BackupType type);

// `stamp` is the date and time in the names. Throws JobError.
BackupResult runBackup(const BackupJob& job, const std::string& stamp);

} // namespace dalmo
